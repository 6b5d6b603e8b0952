#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.hpp"
#include "game/game_enums.hpp"
#include "json/enum_table.hpp"

/// The repairs a saved document that reads needed before the game can use it, each in words a
/// player reads. The rule per kind of value:
/// - a number outside its range (a negative balance, level 1000, an index past its list) is
///   clamped to the nearest value in range;
/// - an enumeration given as a number that names no member is the nearest member;
/// - a missing entry of a fixed table (an upgrade level) is added at its zero value;
/// - an empty entry of a list (null) is dropped; an empty single record is made new.
/// A member the text lacks altogether already reads as its zero value (the mapper's rule), and
/// counts as a repair only when that value is out of range.
class DocumentRepairs {
  public:
    /// Clamps `value` into [low, high]; `what` names it for the player ("coins").
    void Clamp(int& value, int low, int high, std::string_view what) {
        const int clamped = std::clamp(value, low, high);
        if (clamped != value)
            Note(engine::Format("{0} set to {1} from {2}", what, clamped, value));
        value = clamped;
    }

    /// Moves `index` into a list of `size` entries (at least one); the player reads that the
    /// nearest entry is chosen, not the number.
    void ClampIndex(int& index, std::size_t size, std::string_view what) {
        const int clamped = std::clamp(index, 0, static_cast<int>(size) - 1);
        if (clamped != index)
            Note(std::string(what) + " did not exist, so the nearest one is chosen");
        index = clamped;
    }

    /// An enumeration value that names no member becomes the member nearest in number.
    template <class E>
    void Known(E& value, std::string_view what) {
        if (!MemberName(value).empty())
            return;
        const auto number = static_cast<long long>(value);
        E nearest = value;
        long long distance = -1;
        for (const auto& [member, name] : Halcyon::Json::EnumTableOf<E>().Members()) {
            const long long away = std::llabs(static_cast<long long>(member) - number);
            if (distance < 0 || away < distance) {
                nearest = member;
                distance = away;
            }
        }
        Note(engine::Format("{0} set to {1} from the unknown number {2}", what, MemberName(nearest),
                            number));
        value = nearest;
    }

    /// Drops the empty entries of `list`.
    template <class T>
    void DropEmpty(std::vector<std::shared_ptr<T>>& list, std::string_view what) {
        const auto empty = std::remove(list.begin(), list.end(), nullptr);
        if (empty == list.end())
            return;
        Note(engine::Format("{0} empty {1} removed", std::distance(empty, list.end()), what));
        list.erase(empty, list.end());
    }

    /// Makes an empty record new.
    template <class T>
    void MakeIfEmpty(std::shared_ptr<T>& record, std::string_view what) {
        if (record != nullptr)
            return;
        record = std::make_shared<T>();
        Note(std::string(what) + " was missing and starts new");
    }

    void Note(std::string change) { changes_.push_back(std::move(change)); }

    [[nodiscard]] bool empty() const { return changes_.empty(); }
    [[nodiscard]] const std::vector<std::string>& changes() const { return changes_; }

  private:
    std::vector<std::string> changes_;
};
