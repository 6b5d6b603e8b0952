#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Halcyon::Json {

class JsonWriter;

/// Writes a T in place of the mapper's own form.
template <class T>
using ExporterFunc = std::function<void(const T& value, JsonWriter& writer)>;
/// Turns a JSON value (int, std::int64_t, std::uint64_t, double, std::string or bool) into a T.
template <class TJson, class TValue>
using ImporterFunc = std::function<TValue(const TJson& input)>;

namespace Detail {

/// The custom exporter and importer tables, shared by all threads. Lookups cost one atomic load
/// while a table is empty, which is the usual case.
class CustomTables {
  public:
    static void SetExporter(std::type_index type, std::shared_ptr<const void> exporter);
    static void SetImporter(std::type_index json, std::type_index value,
                            std::shared_ptr<const void> importer);
    static void ClearExporters();
    static void ClearImporters();

    template <class T>
    static std::shared_ptr<const ExporterFunc<T>> FindExporter() {
        if (exporterCount_.load(std::memory_order_acquire) == 0)
            return nullptr;
        return std::static_pointer_cast<const ExporterFunc<T>>(LookUpExporter(typeid(T)));
    }
    template <class TJson, class TValue>
    static std::shared_ptr<const ImporterFunc<TJson, TValue>> FindImporter() {
        if (importerCount_.load(std::memory_order_acquire) == 0)
            return nullptr;
        return std::static_pointer_cast<const ImporterFunc<TJson, TValue>>(
            LookUpImporter(typeid(TJson), typeid(TValue)));
    }

  private:
    static std::shared_ptr<const void> LookUpExporter(std::type_index type);
    static std::shared_ptr<const void> LookUpImporter(std::type_index json, std::type_index value);

    static std::atomic<int> exporterCount_;
    static std::atomic<int> importerCount_;
};

}  // namespace Detail
}  // namespace Halcyon::Json
