/*
 * Turns the program's arguments into options by way of one table of flags, which also yields the
 * help text. ParseCommandLine looks up an argument in the table, fetches its value if it takes
 * one, and runs the entry's apply function. Rules between flags are checked once the whole list is
 * read: conflicting modes first, then flags without their partner. Errors travel as text and an
 * empty string means success, so a caller has to look at the result's error before using its
 * options, which may be half filled.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>

#include "content/demo/demo_show.hpp"
#include "engine/platform/rewarded_ads.hpp"
#include "ui/app_review_popup.hpp"

namespace apex {
namespace {

// One row of the option table. The last two members have defaults, so a flag without partners or a
// mode can leave them out.
struct Flag {
    const char* name;
    const char* value;  ///< null for a switch
    // An owned string rather than a literal, because the text for --store-id is put together at
    // run time.
    std::string help;
    std::function<std::string(Options&, const std::string&)> apply;  ///< returns an error or ""
    /// The flag does something only beside one of these; alone it is an error, not ignored.
    std::vector<std::string_view> needsOneOf = {};
    /// What the program runs instead of the plain game ("" for a flag that picks nothing); two
    /// flags that pick different things cannot both be honoured.
    std::string_view mode = {};
};

/// Every lighting zone's name, comma separated, in the game's order.
std::string LightingZoneNames() {
    std::string names;
    for (const auto& [zone, name] : Halcyon::Json::EnumTableOf<LightTimeZone>().Members())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// An Android package name: two or more dot-separated words of letters, digits and '_', each
// starting with a letter. Nothing else may reach the link the desktop is asked to open.
bool IsPackageId(const std::string& text) {
    int words = 0;
    // The loop runs while `start` is at most the size, so the empty word after a trailing dot is
    // still seen: "com." comes back with start 4 and size 4 and is refused. "com.example" gives
    // words at 0 and 4, then start 12 passes the size 11 and the count is 2.
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further dot, find returns npos, and the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('.', start), text.size());
        // The empty-word test comes first so that a character is read only where there is one. The
        // cast matters because isalpha is undefined for negative char values.
        if (end == start || !std::isalpha(static_cast<unsigned char>(text[start])))
            return false;
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!std::isalnum(c) && c != '_')
                return false;
        }
        ++words;
        start = end + 1;
    }
    // A single word such as "game" is well formed but is refused here.
    return words >= 2;
}

std::string ParseInt(const std::string& text, int min, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end of the text is an error, so "5x" is refused, as are "+5" and " 5",
    // which from_chars does not accept. A number too large for int also reports an error. `out` is
    // written only on success.
    if (error != std::errc{} || end != text.data() + text.size() || value < min) {
        return "expects a whole number of at least " + std::to_string(min) + ", not '" + text + "'";
    }
    out = value;
    return {};
}

const std::vector<Flag>& Flags() {
    // Built once and kept for the life of the program, so pointers to its entries and views of
    // their names stay valid between calls.
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window, sound device or GPU",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) { return ParseInt(v, 0, o.frames); }},
        {"--autoplay",
         nullptr,
         "let the computer play the player's touches",
         [](Options& o, const std::string&) {
             // This flag carries the mode "game", so it clashes with the gallery, car sheet, demo
             // and record listings even though it starts the ordinary game.
             o.autoplay = true;
             return std::string();
         },
         {},
         "game"},
        {"--races",
         "N",
         "with --autoplay: stop after N races",
         [](Options& o, const std::string& v) { return ParseInt(v, 1, o.races); },
         {"--autoplay"}},
        {"--report",
         "FILE",
         "with --autoplay: write one CSV line per race to FILE",
         [](Options& o, const std::string& v) {
             // The value is stored before it is judged; that does no harm, since an error ends the
             // parse.
             o.report = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         },
         {"--autoplay"}},
        {"--player",
         "good|careless|none",
         "with --autoplay: who touches the race (default good)",
         [](Options& o, const std::string& v) {
             static const std::pair<std::string_view, AutoplayPlayer> kPlayers[] = {
                 {"good", AutoplayPlayer::Good},
                 {"careless", AutoplayPlayer::Careless},
                 {"none", AutoplayPlayer::None}};
             for (const auto& [name, player] : kPlayers) {
                 if (v == name) {
                     o.player = player;
                     return std::string();
                 }
             }
             return "expects good, careless or none, not '" + v + "'";
         },
         {"--autoplay"}},
        {"--seed", "S", "seed of the game's random numbers (repeatable runs)",
         [](Options& o, const std::string& v) {
             int seed = 0;
             // The number passes through a signed int, so a seed runs from 0 to the largest int.
             // After a failure 0 is stored, but the returned error stops the parse.
             std::string error = ParseInt(v, 0, seed);
             o.seed = static_cast<unsigned>(seed);
             return error;
         }},
        {"--data-dir", "DIR", "keep saves in DIR instead of the user's data folder",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return v.empty() ? std::string("expects a folder") : std::string();
         }},
        {"--screenshot", "FILE", "write the last frame to FILE (PNG)",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--ads", "fill|no-fill|fail-show|no-answer", "how rewarded ads behave",
         [](Options& o, const std::string& v) {
             // The parsed result serves only as a check; the option keeps the text itself.
             if (!engine::ParseAdFill(v)) {
                 return "expects fill, no-fill, fail-show or no-answer, not '" + v + "'";
             }
             o.ads = v;
             return std::string();
         }},
        {"--clock", "\"YYYY-MM-DD HH:MM\"", "start the game's local clock at this time",
         [](Options& o, const std::string& v) {
             // A failed parse leaves the clock empty, and that emptiness is what the next line
             // turns into the error.
             o.clock = engine::DateTime::Parse(v);
             return o.clock ? std::string()
                            : "expects a local time like \"2026-12-23 09:30\", not '" + v + "'";
         }},
        {"--analytics",
         nullptr,
         "print how often each analytics event was logged, then exit",
         [](Options& o, const std::string&) {
             o.printAnalytics = true;
             return std::string();
         },
         {},
         "records"},
        {"--notifications",
         nullptr,
         "list the scheduled reminder notifications, then exit",
         [](Options& o, const std::string&) {
             // Has the same mode as --analytics, so the two may be given together.
             o.printNotifications = true;
             return std::string();
         },
         {},
         "records"},
        {"--ui-gallery",
         nullptr,
         "show every kind of interface widget over a painted backdrop",
         [](Options& o, const std::string&) {
             o.uiGallery = true;
             return std::string();
         },
         {},
         "gallery"},
        {"--car-sheet",
         nullptr,
         "show the twenty cars side by side",
         [](Options& o, const std::string&) {
             o.carSheet = true;
             return std::string();
         },
         {},
         "car sheet"},
        {"--demo-stage",
         nullptr,
         "show the test stage with eight racing cars (see --zone)",
         [](Options& o, const std::string&) {
             o.demoStage = true;
             return std::string();
         },
         {},
         "demo"},
        {"--debug-menu", nullptr, "debug actions: race keys b (boost gauge) and r (reset)",
         [](Options& o, const std::string&) {
             o.debugMenu = true;
             return std::string();
         }},
        {"--fps", nullptr, "show the frame rate in the bottom-left corner",
         [](Options& o, const std::string&) {
             o.fps = true;
             return std::string();
         }},
        {"--store-id", "ID",
         std::string("package id of the review request's store link (default ") +
             AppReviewPopup::kDefaultStoreId + ")",
         [](Options& o, const std::string& v) {
             // The check comes before the assignment, so a refused id leaves the option as it was.
             if (!IsPackageId(v))
                 return "expects a package id like com.example.game, not '" + v + "'";
             o.storeId = v;
             return std::string();
         }},
        {"--record", "FILE", "write the player's touches of each race to FILE",
         [](Options& o, const std::string& v) {
             o.record = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--replay", "FILE", "play the touches of FILE (from --record) instead of the player",
         [](Options& o, const std::string& v) {
             o.replay = v;
             return v.empty() ? std::string("expects a file name") : std::string();
         }},
        {"--zone",
         "NAME",
         "lighting of --demo-stage (the zones are listed below)",
         [](Options& o, const std::string& v) {
             const auto zone = Halcyon::Json::EnumTableOf<LightTimeZone>().Parse(v);
             // The text must equal the member's own name exactly, so any other spelling that Parse
             // may accept is refused.
             if (!zone || MemberName(*zone) != v)
                 return "expects a lighting zone, one of " + LightingZoneNames() + "; not '" + v +
                        "'";
             o.zone = *zone;
             return std::string();
         },
         {"--demo-stage"}},
        {"--stage",
         "NAME",
         "stage of --demo-stage: a track (Stage06, ...), TestStage or Garage (default: the zone's)",
         [](Options& o, const std::string& v) {
             // Collects the names passed over during the search. The list is complete just when no
             // name matched, which is the case where the message needs it.
             std::string known;
             for (const std::string& name : content::DemoStageNames()) {
                 if (name == v) {
                     o.stage = v;
                     return std::string();
                 }
                 known += (known.empty() ? "" : ", ") + name;
             }
             return "expects one of " + known + ", not '" + v + "'";
         },
         {"--demo-stage"}},
        {"--level",
         "N",
         "decal level of --car-sheet, 1 to 5 (default 3)",
         [](Options& o, const std::string& v) {
             int level = 0;
             // ParseInt's own message is dropped in favour of one that names the full range. It
             // rejects 0 through its minimum, and the second test rejects 6 and above; the option
             // is set only after both.
             if (!ParseInt(v, 1, level).empty() || level > 5)
                 return "expects a level from 1 to 5, not '" + v + "'";
             o.sheetLevel = level;
             return std::string();
         },
         {"--car-sheet"}},
        {"--paint",
         "N",
         "paint of --car-sheet: 1 each car's first, 2 the one it wins (default 1)",
         [](Options& o, const std::string& v) {
             int paint = 0;
             // The same pattern as for the level, with 2 as the highest value.
             if (!ParseInt(v, 1, paint).empty() || paint > 2)
                 return "expects 1 or 2, not '" + v + "'";
             o.sheetPaint = paint;
             return std::string();
         },
         {"--car-sheet"}},
        {"--round",
         "N",
         "round of --demo-stage, 1 to 4",
         [](Options& o, const std::string& v) {
             int round = 0;
             // Here 1 to 4 pass; 0 fails inside ParseInt and 5 fails the second test.
             if (!ParseInt(v, 1, round).empty() || round > 4)
                 return "expects a round from 1 to 4, not '" + v + "'";
             o.round = round;
             return std::string();
         },
         {"--demo-stage"}},
    };
    return flags;
}

bool LooksLikeAnOption(const std::string& value) {
    // A dash followed by a digit is left as a value, so "-3" gives false, while "-", "-h" and
    // "--fps" give true. An empty text gives false and reaches the flag's own check.
    return value.starts_with('-') &&
           (value.size() == 1 || !std::isdigit(static_cast<unsigned char>(value[1])));
}

// "--car-sheet cannot be used with --ui-gallery": the first flag, in the order given, that picks
// something else to run than an earlier one.
std::string ConflictingMode(const std::vector<const Flag*>& given) {
    // Comparing with the first mode is enough, because the flags passed before all shared it. For
    // example, --analytics with --notifications agree on "records", while --autoplay followed by
    // --demo-stage gives "game" against "demo" and is reported.
    const Flag* first = nullptr;
    for (const Flag* flag : given) {
        // A flag without a mode, such as --headless, goes with any other flag.
        if (flag->mode.empty())
            continue;
        if (first == nullptr)
            first = flag;
        else if (flag->mode != first->mode)
            return std::string(flag->name) + " cannot be used with " + first->name +
                   ": each runs something else; choose one";
    }
    return {};
}

// "--zone does nothing without --demo-stage" for the first given flag that lacks its partner.
std::string MissingPartner(const std::set<std::string_view>& given) {
    // The set is sorted by name, so when several flags lack a partner the alphabetically first is
    // reported, not the first typed: --zone with --races names --races.
    for (const std::string_view name : given) {
        // The result is used without an end check because the names in the set come from this same
        // table.
        const auto flag = std::find_if(Flags().begin(), Flags().end(),
                                       [&](const Flag& f) { return f.name == name; });
        const auto& needs = flag->needsOneOf;
        // One partner out of the list is enough.
        if (needs.empty() || std::any_of(needs.begin(), needs.end(),
                                         [&](std::string_view n) { return given.count(n) > 0; }))
            continue;
        std::string partners;
        for (const std::string_view partner : needs)
            partners += (partners.empty() ? "" : " or ") + std::string(partner);
        return std::string(name) + " does nothing without " + partners;
    }
    return {};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    // The set answers whether a flag was given, and the vector keeps the order typed, which
    // decides which flag ConflictingMode blames. Both refer to the table, not to the arguments.
    std::set<std::string_view> given;
    std::vector<const Flag*> inOrder;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            // The whole argument has to match, so "--races=5" is an unknown option; the value must
            // be an argument of its own.
            if (argument == candidate.name)
                flag = &candidate;
        }
        if (!flag) {
            result.error = "unknown option '" + argument + "' (see --help)";
            return result;
        }
        std::string value;
        if (flag->value) {
            // Checked before the index moves on, so a flag at the end of the list cannot read past
            // it.
            if (i + 1 >= arguments.size()) {
                result.error = std::string(flag->name) + " needs a value: " + flag->value;
                return result;
            }
            // Moving the index here consumes the value, so the loop does not take it for a flag
            // next.
            value = arguments[++i];
            // "--data-dir --headless" is a forgotten value, not a folder named "--headless", and
            // "--data-dir -h" a mistyped option, not a folder "-h"; "-3" stays a number for the
            // flag to judge.
            if (LooksLikeAnOption(value)) {
                result.error = std::string(flag->name) + " needs a value: " + flag->value +
                               ", not the option '" + value + "'";
                return result;
            }
        }
        given.insert(flag->name);
        inOrder.push_back(flag);
        // The flag's name goes in front of the message: "--races 0" becomes "--races expects a
        // whole number of at least 1, not '0'". A repeated flag is applied again, and its later
        // value replaces the earlier one.
        if (std::string error = flag->apply(result.options, value); !error.empty()) {
            result.error = std::string(flag->name) + " " + error;
            return result;
        }
    }
    // Waiting for the full list makes the order irrelevant to the partner rule: "--races 5
    // --autoplay" is as good as the reverse. A mode conflict takes precedence, so one message is
    // returned at a time.
    result.error = ConflictingMode(inOrder);
    if (result.error.empty())
        result.error = MissingPartner(given);
    return result;
}

std::string HelpText() {
    std::string text =
        "usage: apex-sprint [options]\n\nApex Sprint, a one-touch racing game.\n\noptions:\n";
    for (const Flag& flag : Flags()) {
        std::string left =
            std::string("  ") + flag.name + (flag.value ? std::string(" ") + flag.value : "");
        // Pads short entries so that the help texts line up at one column. A longer entry is not
        // cut: --ads with its four choices takes 40 characters, and its help simply follows after
        // a space.
        if (left.size() < 36)
            left.resize(36, ' ');
        text += left + " " + flag.help + "\n";
    }
    text += "\nlighting zones (--zone): " + LightingZoneNames() + "\n";
    return text;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. The order is XDG_DATA_HOME, then HOME,
    // then a folder relative to the working directory; with just HOME=/home/user the result is
    // /home/user/.local/share/apex-sprint. Only the path is built here; no folder is created.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/apex-sprint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/apex-sprint";
    return "apex-sprint-data";
}

}  // namespace apex
