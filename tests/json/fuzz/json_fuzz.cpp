// libFuzzer target for the JSON reader and the mapper. Any input must either be refused with
// JsonException or read; what was read must write and read back to the same text. Sanitizers
// catch out-of-bounds reads, leaks and undefined behaviour on the way.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "game/daily_mission.hpp"
#include "game/race_info.hpp"
#include "game/user.hpp"
#include "json/json_mapper.hpp"

namespace {

using namespace Halcyon::Json;

[[noreturn]] void Fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

void DrainTokens(std::string_view text, bool lenient) {
    try {
        JsonReader reader(text);
        reader.SetAllowComments(lenient);
        reader.SetAllowSingleQuotedStrings(lenient);
        reader.maxDepth = 64;
        while (reader.Read()) {
            if (reader.Token() == JsonToken::ObjectStart && reader.Depth() % 3 == 0)
                reader.SkipValue();
        }
    } catch (const JsonException&) {
    }
}

// Reads `text` as T; when that succeeds, the written form must read back and write the same.
template <class T>
void RoundTrip(std::string_view text) {
    std::optional<std::string> written;
    try {
        written = JsonMapper::ToJson(JsonMapper::ToObject<T>(text));
    } catch (const JsonException&) {
        return;  // refused, as malformed or mismatched input must be
    }
    try {
        if (JsonMapper::ToJson(JsonMapper::ToObject<T>(*written)) != *written)
            Fail("text changed on rewrite\n");
    } catch (const JsonException& error) {
        std::fputs(error.what(), stderr);
        Fail("\nthe mapper could not read its own text\n");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dates read back as local time. In a zone with daylight saving, a UTC time in the repeated
    // autumn hour becomes an ambiguous local time that engine::DateTime cannot map back to the
    // same instant, so the text check runs in UTC, where every instant maps one to one.
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DrainTokens(text, size % 2 == 0);
    RoundTrip<JsonData>(text);
    RoundTrip<User>(text);
    RoundTrip<std::vector<std::shared_ptr<DailyMission>>>(text);
    RoundTrip<engine::OrderedMap<UpgradeType, float>>(text);
    RoundTrip<std::vector<std::string>>(text);
    return 0;
}
