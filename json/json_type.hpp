#pragma once

// What a header of mapped records includes: the member-table macros, the mapping markers and the
// enumeration name tables. The mapper itself is in json/json_mapper.hpp.
//
//   enum class CurrencyType { COIN, DIAMOND };
//   JSON_ENUM(CurrencyType, COIN, DIAMOND)
//
//   struct CarDecalData {
//       std::string decalName;
//       CarUnlockCondition unlockCondition = CarUnlockCondition::FREE;
//       int selectedLevel = 1;
//       [[nodiscard]] bool unlock() const;
//
//       JSON_TYPE(CarDecalData) {
//           JSON_FIELD(decalName);
//           JSON_FIELD(unlockCondition);
//           JSON_FIELD(selectedLevel);
//           JSON_PROPERTY(unlock);   // written first (properties before fields), ignored on read
//       }
//   };
//
// One line per member, in declaration order; options follow the member in the order they apply:
// JSON_FIELD(secret_, NonPublic{}, JsonProperty{"id"}). Type options go to JSON_TYPE:
// JSON_TYPE(Account, JsonCamelCase{}) or JSON_TYPE(Settings, JsonAutoDetect{.Static = false}).

#include "json/enum_table.hpp"
#include "json/json_attributes.hpp"

namespace Halcyon::Json {
class Dynamic;
}

/// Opens a record's member table inside the record: the name is the type's name in messages.
#define JSON_TYPE(Type, ...)                                                \
    using JsonSelf = Type;                                                  \
    static constexpr ::Halcyon::Json::TypeOptions JsonTypeOptions =         \
        ::Halcyon::Json::MakeTypeOptions(#Type __VA_OPT__(, ) __VA_ARGS__); \
    template <class JsonBuilder>                                            \
    static void JsonMembers(JsonBuilder& jsonTable)

/// A data member, instance or static.
#define JSON_FIELD(member, ...) \
    jsonTable.template Field<&JsonSelf::member>(#member __VA_OPT__(, ) __VA_ARGS__)

/// A read-only derived value: a const member function without parameters, or a static function.
#define JSON_PROPERTY(getter, ...) \
    jsonTable.template Property<&JsonSelf::getter>(#getter __VA_OPT__(, ) __VA_ARGS__)

/// A property with a setter, which reading calls with the value read.
#define JSON_PROPERTY_RW(getter, setter, ...)                                   \
    jsonTable.template ReadWriteProperty<&JsonSelf::getter, &JsonSelf::setter>( \
        #getter __VA_OPT__(, ) __VA_ARGS__)

/// The members of a base class with its own JSON_TYPE; they follow the type's own members.
#define JSON_BASE(Base) jsonTable.template Inherit<Base>()
