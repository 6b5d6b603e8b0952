/*
 * Converts a whole User record to a DOM tree and back, with the JSON library as a template
 * parameter. Write starts at the user and descends through one private Write overload per record
 * type, while Set and List turn plain values and vectors into nodes. ReadUser makes the opposite
 * trip through the static Read functions, which return freshly allocated shared records. Enums
 * travel as their table names in both directions. Member names are string literals repeated in the
 * writer and the reader, so a renamed member has to change in both places.
 */
#pragma once

// The profile document built from and read into records by hand over a generic DOM, so that the
// baseline libraries do exactly the work the mapper does: the same members in the same order
// (derived values included) when writing, every field extracted (derived values dropped) when
// reading. `Dom` adapts one library; see json_bench.cpp.

#include <memory>
#include <string>

#include "json/enum_table.hpp"
#include "tests/support/long_played_profile.hpp"

namespace Halcyon::Json::Bench {

// Precondition: `name` is in E's table, since the parse result is dereferenced directly.
template <class E>
E ParseName(const std::string& name) {
    return *EnumTableOf<E>().Parse(name);
}

// Hands back a reference, so writing an enum makes no string copy here. The value must have an
// entry in E's table.
template <class E>
const std::string& NameOf(E value) {
    return *EnumTableOf<E>().NameOf(value);
}

// Dom supplies the Node type and two sets of operations: Object, Array, Null, Value, Set and Push
// are called on the instance to build, while At, Int, Bool, Float, String, ForEach and
// ForEachMember are called as statics to read.
template <class Dom>
class ProfileCodec {
  public:
    using Node = typename Dom::Node;

    explicit ProfileCodec(Dom& dom) : dom_(dom) {}

    Node Write(const User& user) {
        Node o = dom_.Object();
        // A complete second car object, or null when no car is selected. ReadUser skips it and
        // restores userCarList and selectedCarIndex instead.
        Set(o, "selectedCar", user.selectedCar() ? Write(*user.selectedCar()) : dom_.Null());
        Set(o, "coin", user.coin);
        Set(o, "diamond", user.diamond);
        Set(o, "adUpgradePossible", user.adUpgradePossible);
        Set(o, "attendanceCount", user.attendanceCount);
        Set(o, "userCarList", List(user.userCarList));
        // The map becomes an object keyed by enum name, filled before it is moved into `o`;
        // `levels` is not used after that.
        Node levels = dom_.Object();
        for (const auto& [type, level] : user.upgradeLevels)
            Set(levels, NameOf(type).c_str(), level);
        Set(o, "upgradeLevels", std::move(levels));
        Set(o, "selectedCarIndex", user.selectedCarIndex);
        Node counts = dom_.Object();
        for (const auto& [carId, count] : user.shopCarAdWatchCountDic)
            Set(counts, carId.c_str(), count);
        Set(o, "shopCarAdWatchCountDic", std::move(counts));
        Set(o, "userDailyMissions", List(user.userDailyMissions));
        // Unlike selectedCar this has no null branch, so the user must have an all-clear mission.
        Set(o, "allClearMission", Write(*user.allClearMission));
        Set(o, "raceAwardList", List(user.raceAwardList));
        Set(o, "raceHistoryList", List(user.raceHistoryList));
        Set(o, "raceCount", user.raceCount);
        Set(o, "forceAdWatchCount", user.forceAdWatchCount);
        return o;
    }

    // Looks members up by name, so their order in the document does not matter here. List elements
    // are appended to what a default User holds, in the order ForEach visits them.
    std::shared_ptr<User> ReadUser(const Node& n) const {
        auto user = std::make_shared<User>();
        user->coin = Dom::Int(Dom::At(n, "coin"));
        user->diamond = Dom::Int(Dom::At(n, "diamond"));
        user->adUpgradePossible = Dom::Bool(Dom::At(n, "adUpgradePossible"));
        user->attendanceCount = Dom::Int(Dom::At(n, "attendanceCount"));
        Dom::ForEach(Dom::At(n, "userCarList"),
                     [&](const Node& e) { user->userCarList.push_back(ReadCar(e)); });
        Dom::ForEachMember(Dom::At(n, "upgradeLevels"),
                           [&](const std::string& name, const Node& e) {
                               // Turns the member name back into the enum that Write used as the
                               // key.
                               user->upgradeLevels.Add(ParseName<UpgradeType>(name), Dom::Int(e));
                           });
        user->selectedCarIndex = Dom::Int(Dom::At(n, "selectedCarIndex"));
        Dom::ForEachMember(Dom::At(n, "shopCarAdWatchCountDic"),
                           [&](const std::string& name, const Node& e) {
                               user->shopCarAdWatchCountDic.Add(name, Dom::Int(e));
                           });
        Dom::ForEach(Dom::At(n, "userDailyMissions"),
                     [&](const Node& e) { user->userDailyMissions.push_back(ReadMission(e)); });
        user->allClearMission = ReadMission(Dom::At(n, "allClearMission"));
        Dom::ForEach(Dom::At(n, "raceAwardList"), [&](const Node& e) {
            // The braces fill RaceAward by position, not by name. All four values are read as
            // ints, so reordering the struct's fields would still compile and put the trophy
            // counts in the wrong places.
            user->raceAwardList.push_back(std::make_shared<RaceAward>(
                RaceAward{Dom::Int(Dom::At(e, "raceId")), Dom::Int(Dom::At(e, "goldTrophyCount")),
                          Dom::Int(Dom::At(e, "silverTrophyCount")),
                          Dom::Int(Dom::At(e, "bronzeTrophyCount"))}));
        });
        Dom::ForEach(Dom::At(n, "raceHistoryList"), [&](const Node& e) {
            user->raceHistoryList.push_back(std::make_shared<RaceHistory>(RaceHistory{
                Dom::Int(Dom::At(e, "raceId")),
                ParseName<RaceStep>(Dom::String(Dom::At(e, "raceStep"))),
                Dom::Int(Dom::At(e, "rank")), Dom::Int(Dom::At(e, "outGameUpgradeCount"))}));
        });
        user->raceCount = Dom::Int(Dom::At(n, "raceCount"));
        user->forceAdWatchCount = Dom::Int(Dom::At(n, "forceAdWatchCount"));
        return user;
    }

  private:
    template <class V>
    void Set(Node& object, const char* key, V&& value) {
        // Finished nodes are forwarded as they are, so a temporary or moved subtree arrives as an
        // rvalue. Everything else, such as an int, a bool or an enum's name, is first wrapped by
        // Value.
        if constexpr (std::is_same_v<std::decay_t<V>, Node>) {
            dom_.Set(object, key, std::forward<V>(value));
        } else {
            dom_.Set(object, key, dom_.Value(value));
        }
    }

    // Overload resolution on T picks the matching Write. Entries must not be null; an empty vector
    // gives an empty array rather than a missing member.
    template <class T>
    Node List(const std::vector<std::shared_ptr<T>>& items) {
        Node array = dom_.Array();
        for (const auto& item : items)
            dom_.Push(array, Write(*item));
        return array;
    }

    Node Write(const CarDecalData& d) {
        Node o = dom_.Object();
        // Comes from an accessor, not a field, so ReadDecal leaves it out.
        Set(o, "unlock", d.unlock());
        Set(o, "decalName", d.decalName);
        Set(o, "unlockCondition", NameOf(d.unlockCondition));
        Set(o, "unlockRequireCount", d.unlockRequireCount);
        Set(o, "achieveConditionCount", d.achieveConditionCount);
        Set(o, "selectedLevel", d.selectedLevel);
        return o;
    }

    // The selected decal is written in addition to the list: a car with three decals, one of them
    // selected, produces four decal objects.
    Node Write(const CarData& c) {
        Node o = dom_.Object();
        Set(o, "carId", c.carId());
        // An accessor on a car but a plain field on a decal, which is why ReadDecal restores the
        // member of this name and ReadCar does not.
        Set(o, "achieveConditionCount", c.achieveConditionCount());
        Set(o, "selectedDecal", c.selectedDecal() ? Write(*c.selectedDecal()) : dom_.Null());
        Set(o, "decalLevel", c.decalLevel());
        Set(o, "unlock", c.unlock());
        Set(o, "carType", NameOf(c.carType));
        Set(o, "name", c.name);
        Set(o, "gradeValue", c.gradeValue);
        Set(o, "unlockCondition", NameOf(c.unlockCondition));
        Set(o, "unlockRequireCount", c.unlockRequireCount);
        Set(o, "carDecals", List(c.carDecals));
        Set(o, "selectedDecalIndex", c.selectedDecalIndex);
        Set(o, "speedLevel", c.speedLevel);
        Set(o, "torqueLevel", c.torqueLevel);
        Set(o, "boostLevel", c.boostLevel);
        return o;
    }

    Node Write(const UserDailyMission& m) {
        Node o = dom_.Object();
        Set(o, "missionId", m.missionId);
        Set(o, "progressCount", m.progressCount);
        Set(o, "rewardReceived", m.rewardReceived);
        return o;
    }

    Node Write(const RaceAward& a) {
        Node o = dom_.Object();
        Set(o, "raceId", a.raceId);
        Set(o, "goldTrophyCount", a.goldTrophyCount);
        Set(o, "silverTrophyCount", a.silverTrophyCount);
        Set(o, "bronzeTrophyCount", a.bronzeTrophyCount);
        return o;
    }

    Node Write(const RaceHistory& h) {
        Node o = dom_.Object();
        Set(o, "raceId", h.raceId);
        Set(o, "raceStep", NameOf(h.raceStep));
        Set(o, "rank", h.rank);
        Set(o, "outGameUpgradeCount", h.outGameUpgradeCount);
        return o;
    }

    static std::shared_ptr<CarDecalData> ReadDecal(const Node& n) {
        auto d = std::make_shared<CarDecalData>();
        d->decalName = Dom::String(Dom::At(n, "decalName"));
        d->unlockCondition =
            ParseName<CarUnlockCondition>(Dom::String(Dom::At(n, "unlockCondition")));
        d->unlockRequireCount = Dom::Int(Dom::At(n, "unlockRequireCount"));
        d->achieveConditionCount = Dom::Int(Dom::At(n, "achieveConditionCount"));
        d->selectedLevel = Dom::Int(Dom::At(n, "selectedLevel"));
        return d;
    }

    // Restores stored fields only: carId, achieveConditionCount, selectedDecal, decalLevel and
    // unlock are in the document but are not read.
    static std::shared_ptr<CarData> ReadCar(const Node& n) {
        auto c = std::make_shared<CarData>();
        c->carType = ParseName<CarType>(Dom::String(Dom::At(n, "carType")));
        c->name = Dom::String(Dom::At(n, "name"));
        c->gradeValue = Dom::Float(Dom::At(n, "gradeValue"));
        c->unlockCondition =
            ParseName<CarUnlockCondition>(Dom::String(Dom::At(n, "unlockCondition")));
        c->unlockRequireCount = Dom::Int(Dom::At(n, "unlockRequireCount"));
        Dom::ForEach(Dom::At(n, "carDecals"),
                     [&](const Node& e) { c->carDecals.push_back(ReadDecal(e)); });
        c->selectedDecalIndex = Dom::Int(Dom::At(n, "selectedDecalIndex"));
        c->speedLevel = Dom::Int(Dom::At(n, "speedLevel"));
        c->torqueLevel = Dom::Int(Dom::At(n, "torqueLevel"));
        c->boostLevel = Dom::Int(Dom::At(n, "boostLevel"));
        return c;
    }

    // Serves both the daily list and the single all-clear mission. The values are positional, so
    // their order must follow UserDailyMission's fields.
    static std::shared_ptr<UserDailyMission> ReadMission(const Node& n) {
        return std::make_shared<UserDailyMission>(UserDailyMission{
            Dom::Int(Dom::At(n, "missionId")), Dom::Int(Dom::At(n, "progressCount")),
            Dom::Bool(Dom::At(n, "rewardReceived"))});
    }

    // Held by reference, so the Dom must outlive the codec. Only writing uses it.
    Dom& dom_;
};

}  // namespace Halcyon::Json::Bench
