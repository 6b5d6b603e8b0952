#include "engine/platform/browser_saves.hpp"

#include <emscripten/emscripten.h>
#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <utility>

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

std::function<void(const std::string&)> writeFailure;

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

std::string BrowserSavesLoadProblem() {
    const int length = EM_ASM_INT(
        { return Module.apexSavesLoadProblem ? lengthBytesUTF8(Module.apexSavesLoadProblem) : 0; });
    std::string problem(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        EM_ASM({ stringToUTF8(Module.apexSavesLoadProblem, $0, $1); }, problem.data(), length + 1);
    return problem;
}

void OnBrowserSavesWriteFailure(std::function<void(const std::string&)> failed) {
    writeFailure = std::move(failed);
}

}  // namespace engine

// web/saves.js reports a failed write to IndexedDB here.
extern "C" EMSCRIPTEN_KEEPALIVE void apex_web_saves_write_failed(const char* reason) {
    if (engine::writeFailure)
        engine::writeFailure(reason);
}
