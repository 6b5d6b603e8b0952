#include "engine/platform/browser_saves.hpp"

#include <emscripten/emscripten.h>
#include <sqlite3.h>

#include <array>

namespace engine {
namespace {

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs browserVfs;

// The base file system's own method tables (one per kind of file), each with its sync wrapped.
struct WrappedMethods {
    const sqlite3_io_methods* base = nullptr;
    sqlite3_io_methods wrapped{};
};
std::array<WrappedMethods, 4> methodTables;

int SyncAndPersist(sqlite3_file* file, int flags);

const sqlite3_io_methods* Wrapped(const sqlite3_io_methods* base) {
    for (WrappedMethods& table : methodTables) {
        if (table.base == base)
            return &table.wrapped;
        if (!table.base) {
            table.base = base;
            table.wrapped = *base;
            table.wrapped.xSync = &SyncAndPersist;
            return &table.wrapped;
        }
    }
    return base;  // more kinds than expected: written through at the next wrapped sync
}

const sqlite3_io_methods* BaseOf(const sqlite3_io_methods* wrapped) {
    for (const WrappedMethods& table : methodTables) {
        if (&table.wrapped == wrapped)
            return table.base;
    }
    return wrapped;
}

int SyncAndPersist(sqlite3_file* file, int flags) {
    const int result = BaseOf(file->pMethods)->xSync(file, flags);
    if (result == SQLITE_OK)
        EM_ASM({
            if (Module.apexPersistSaves)
                Module.apexPersistSaves();
        });
    return result;
}

// The base file system's open, with the file's methods swapped for the wrapped ones. The file
// object is the base's own (same size), so every other method works on it unchanged.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    if (file->pMethods)
        file->pMethods = Wrapped(file->pMethods);
    return result;
}

}  // namespace

void KeepSavesInBrowser() {
    if (baseVfs)
        return;
    baseVfs = sqlite3_vfs_find(nullptr);
    browserVfs = *baseVfs;
    browserVfs.zName = "apex-browser";
    browserVfs.pNext = nullptr;
    browserVfs.xOpen = &Open;
    sqlite3_vfs_register(&browserVfs, 1);
}

}  // namespace engine
