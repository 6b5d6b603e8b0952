/*
 * Lends out one process-wide JsonWriter and keeps the default enum form in an atomic. A
 * StaticWriter that takes the shared writer holds the mutex until it is destroyed, so other
 * threads wait for the whole write. A thread-local flag spots a write begun inside another on the
 * same thread; that one gets its own writer, because the mutex isn't recursive.
 */
#include "json/json_mapper.hpp"

#include <atomic>
#include <mutex>

#include "engine/core/format.hpp"

namespace Halcyon::Json {
namespace {

std::atomic<JsonEnumOptions> enumOption{JsonEnumOptions::UseToString};

std::mutex& StaticWriterLock() {
    static std::mutex lock;
    return lock;
}

JsonWriter& SharedWriter() {
    static JsonWriter writer;
    return writer;
}

thread_local bool writingShared = false;

}  // namespace

namespace Detail {

StaticWriter::StaticWriter() {
    if (writingShared) {
        nested_ = std::make_unique<JsonWriter>();
        writer_ = nested_.get();
        return;
    }
    StaticWriterLock().lock();
    writingShared = true;
    holdsShared_ = true;
    writer_ = &SharedWriter();
    writer_->Reset();
}

StaticWriter::~StaticWriter() {
    if (!holdsShared_)
        return;
    // Reset under the lock, since another thread may take the writer as soon as it is released.
    writer_->Reset();
    writingShared = false;
    StaticWriterLock().unlock();
}

void ThrowNoValue(std::string_view type) {
    throw JsonException(
        engine::Format("The text holds no value to read as type {0}", std::string(type)));
}

void ThrowTrailingText(JsonReader& reader) {
    reader.Fail("Unexpected text after the value");
}

}  // namespace Detail

JsonEnumOptions JsonMapper::JsonEnumOption() {
    return enumOption.load(std::memory_order_relaxed);
}

void JsonMapper::SetJsonEnumOption(JsonEnumOptions option) {
    enumOption.store(option, std::memory_order_relaxed);
}

}  // namespace Halcyon::Json
