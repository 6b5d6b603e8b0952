/*
 * Keeps the registered exporters by value type and the importers by JSON and value type, all
 * behind one mutex. Each change also publishes the table's size in an atomic counter, which the
 * Find templates read first so that they can skip the lock while nothing is registered. The
 * functions are stored as untyped pointers and cast back without a check, so each must be
 * registered under exactly the types it was made for.
 */
#include "json/custom_tables.hpp"

#include <map>
#include <mutex>
#include <utility>

namespace Halcyon::Json::Detail {
namespace {

std::mutex& TablesLock() {
    // A function-local static is built on first use, so registering from another file's static
    // initializer works too.
    static std::mutex lock;
    return lock;
}

std::map<std::type_index, std::shared_ptr<const void>>& Exporters() {
    static std::map<std::type_index, std::shared_ptr<const void>> table;
    return table;
}

std::map<std::pair<std::type_index, std::type_index>, std::shared_ptr<const void>>& Importers() {
    static std::map<std::pair<std::type_index, std::type_index>, std::shared_ptr<const void>> table;
    return table;
}

}  // namespace

std::atomic<int> CustomTables::exporterCount_{0};
std::atomic<int> CustomTables::importerCount_{0};

void CustomTables::SetExporter(std::type_index type, std::shared_ptr<const void> exporter) {
    const std::lock_guard lock(TablesLock());
    Exporters()[type] = std::move(exporter);
    // Taken from the table's size because registering a type again replaces its entry and must not
    // count twice. Stored after the insertion, so a reader that sees a nonzero count goes on to
    // take the lock.
    exporterCount_.store(static_cast<int>(Exporters().size()), std::memory_order_release);
}

void CustomTables::SetImporter(std::type_index json, std::type_index value,
                               std::shared_ptr<const void> importer) {
    const std::lock_guard lock(TablesLock());
    Importers()[{json, value}] = std::move(importer);
    importerCount_.store(static_cast<int>(Importers().size()), std::memory_order_release);
}

void CustomTables::ClearExporters() {
    const std::lock_guard lock(TablesLock());
    Exporters().clear();
    exporterCount_.store(0, std::memory_order_release);
}

void CustomTables::ClearImporters() {
    const std::lock_guard lock(TablesLock());
    Importers().clear();
    importerCount_.store(0, std::memory_order_release);
}

std::shared_ptr<const void> CustomTables::LookUpExporter(std::type_index type) {
    const std::lock_guard lock(TablesLock());
    const auto found = Exporters().find(type);
    // The returned copy shares ownership, so the function stays alive for its caller even if the
    // table is cleared meanwhile.
    return found == Exporters().end() ? nullptr : found->second;
}

std::shared_ptr<const void> CustomTables::LookUpImporter(std::type_index json,
                                                         std::type_index value) {
    const std::lock_guard lock(TablesLock());
    const auto found = Importers().find({json, value});
    return found == Importers().end() ? nullptr : found->second;
}

}  // namespace Halcyon::Json::Detail
