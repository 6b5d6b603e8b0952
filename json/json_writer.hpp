#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Halcyon::Json {

/// Writes compact JSON text: no whitespace at all, strings escaped as the saved documents need
/// (\" \\ \b \f \n \r \t, every other character below 0x20 or above 0x7E as \u of its upper-case
/// UTF-16 code units), floats with 7 and doubles with 15 significant digits and at least ".0".
/// Strings must be valid UTF-8. Calls out of order (a value where a member name is due, a close
/// that matches no open) raise JsonException, so a faulty exporter cannot produce broken text.
class JsonWriter {
  public:
    JsonWriter() = default;

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    void Write(std::string_view text);
    void Write(const char* text) { Write(std::string_view(text)); }
    void Write(bool value);
    void Write(int value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    /// At most 15 significant digits; NaN and infinities are refused (JSON has no text for them).
    void Write(double value);
    /// At most 7 significant digits; NaN and infinities are refused.
    void Write(float value);
    void WriteNull();

    /// Writes a member name given already in its JSON form, quotes and colon included
    /// ("\"name\":"); the mapper keeps these per member so names are escaped once per type.
    void WriteRawPropertyName(std::string_view quotedNameAndColon);

    /// The text written so far; valid until the next write or Reset.
    [[nodiscard]] const std::string& Text() const { return text_; }
    /// Empties the text (keeping its storage) and the nesting state.
    void Reset();

  private:
    struct Level {
        bool isObject;
        bool hasItems;
        bool expectsValue;  // an object's member name was written and its value is due
    };

    void BeginValue();
    void AppendNumber(const char* first, const char* last, bool needsFraction);

    std::string text_;
    std::vector<Level> levels_;
    bool hasTopValue_ = false;
};

/// Appends `text` as a JSON string, quotes included; JsonException on invalid UTF-8.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace Halcyon::Json
