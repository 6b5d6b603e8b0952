#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "json/dynamic.hpp"
#include "json/json_attributes.hpp"
#include "json/json_data.hpp"
#include "json/type_traits.hpp"

namespace Halcyon::Json::Detail {

/// Gives the type of an object's TypeRef property, for dynamic members.
using TypeGetter = TypeRef (*)(const void* owner);

/// How one member of a record is written and read, after the mapping options were applied.
struct PropertyMetadata {
    std::string Name;        ///< the JSON member name
    std::string quotedName;  ///< Name as JSON text with its colon, written as it stands
    bool IsField = true;
    bool IsStatic = false;
    std::optional<JsonEnumOptions> EnumOption;  ///< none: the enclosing value's option

    /// Writes the member's value of the record at `owner`.
    void (*write)(const void* owner, JsonWriter& writer, int depth,
                  JsonEnumOptions option) = nullptr;
    /// Reads the value at the reader into the member (a read-only property reads and drops it).
    void (*read)(void* owner, JsonReader& reader, JsonEnumOptions option) = nullptr;
    /// For a dynamic member: reads with the type named by `DynamicType` of the same record.
    void (*readDynamic)(void* owner, JsonReader& reader, JsonEnumOptions option,
                        TypeRef type) = nullptr;
    TypeGetter DynamicType = nullptr;

    void Read(void* owner, JsonReader& reader, JsonEnumOptions option) const {
        if (DynamicType != nullptr) {
            readDynamic(owner, reader, option, DynamicType(owner));
        } else {
            read(owner, reader, option);
        }
    }
};

/// Raised while building a description; nothing of it is kept.
[[noreturn]] void ThrowDuplicateMember(std::string_view type, std::string_view name);
[[noreturn]] void ThrowMissingTypeProperty(std::string_view type, std::string_view property,
                                           std::string_view member);
/// "\"name\":" for `name`.
std::string QuoteName(std::string_view name);

template <class T>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
    using Class = C;
    using Value = V;
};

/// The object at `owner` (an Owner) as the class that declares `Member`, which may be a base.
template <class Owner, auto Member>
const auto& Declaring(const void* owner) {
    return static_cast<const typename MemberPointer<decltype(Member)>::Class&>(
        *static_cast<const Owner*>(owner));
}
template <class Owner, auto Member>
auto& Declaring(void* owner) {
    return static_cast<typename MemberPointer<decltype(Member)>::Class&>(
        *static_cast<Owner*>(owner));
}

/// The value type of a getter: a const member function of Owner or a static function.
template <class Owner, auto Getter, bool = std::is_member_function_pointer_v<decltype(Getter)>>
struct GetterResult {
    using Type = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const Owner&>>;
};
template <class Owner, auto Getter>
struct GetterResult<Owner, Getter, false> {
    using Type = std::remove_cvref_t<std::invoke_result_t<decltype(Getter)>>;
};

// The member accessors the tables point to; Owner is the described type, which may be derived
// from the class that declares the member.
template <class Owner, auto Member>
void WriteField(const void* owner, JsonWriter& writer, int depth, JsonEnumOptions option) {
    WriteValue(Declaring<Owner, Member>(owner).*Member, writer, depth, option);
}
template <class Owner, auto Member>
void ReadField(void* owner, JsonReader& reader, JsonEnumOptions option) {
    ReadValue(Declaring<Owner, Member>(owner).*Member, reader, option);
}
template <auto Static>
void WriteStatic(const void*, JsonWriter& writer, int depth, JsonEnumOptions option) {
    WriteValue(*Static, writer, depth, option);
}
template <auto Static>
void ReadStatic(void*, JsonReader& reader, JsonEnumOptions option) {
    ReadValue(*Static, reader, option);
}
template <class Owner, auto Getter>
void WriteGetter(const void* owner, JsonWriter& writer, int depth, JsonEnumOptions option) {
    if constexpr (std::is_member_function_pointer_v<decltype(Getter)>) {
        WriteValue((Declaring<Owner, Getter>(owner).*Getter)(), writer, depth, option);
    } else {
        WriteValue(Getter(), writer, depth, option);
    }
}
/// A read-only member still reads its value as its type (so a wrong type is an error), then drops
/// it.
template <class V>
void ReadAndDrop(void*, JsonReader& reader, JsonEnumOptions option) {
    V dropped{};
    ReadValue(dropped, reader, option);
}
template <class Owner, auto Setter, class V>
void ReadSetter(void* owner, JsonReader& reader, JsonEnumOptions option) {
    V value{};
    ReadValue(value, reader, option);
    (Declaring<Owner, Setter>(owner).*Setter)(std::move(value));
}
template <class Owner, auto Getter>
TypeRef GetTypeRef(const void* owner) {
    return (Declaring<Owner, Getter>(owner).*Getter)();
}
template <class Owner, auto Member>
void ReadDynamicField(void* owner, JsonReader& reader, JsonEnumOptions option, TypeRef type) {
    Dynamic& target = Declaring<Owner, Member>(owner).*Member;
    if (type == nullptr) {
        target = Dynamic::Of(JsonData());
    } else {
        target = Dynamic::Create(type);
    }
    target.Type()->read(target.Data(), reader, option);
}

/// Collects the lines of a JSON_TYPE member table and applies the mapping rules to them. Members
/// are written properties first, then fields, each in table order, the type's own before
/// inherited ones.
template <class Owner>
class TypeBuilder {
  public:
    /// A data member (static or not): `Member` is &Type::member.
    template <auto Member, class... Options>
    void Field(std::string_view name, Options... options) {
        using M = decltype(Member);
        Candidate& c = Add(name, true, options...);
        if constexpr (std::is_member_object_pointer_v<M>) {
            using V = typename MemberPointer<M>::Value;
            c.meta.write = &WriteField<Owner, Member>;
            if constexpr (std::is_const_v<V>) {
                c.meta.read = &ReadAndDrop<std::remove_const_t<V>>;
            } else {
                c.meta.read = &ReadField<Owner, Member>;
            }
            if constexpr (std::is_same_v<V, Dynamic>)
                c.meta.readDynamic = &ReadDynamicField<Owner, Member>;
            static_assert(
                std::is_same_v<V, Dynamic> || !(std::is_same_v<Options, JsonDynamic> || ...),
                "JsonDynamic needs a member of type Halcyon::Json::Dynamic");
        } else {
            static_assert(std::is_pointer_v<M> && std::is_object_v<std::remove_pointer_t<M>>,
                          "JSON_FIELD needs a data member");
            static_assert(!(std::is_same_v<Options, JsonDynamic> || ...),
                          "JsonDynamic needs an instance field");
            using V = std::remove_pointer_t<M>;
            c.meta.IsStatic = true;
            c.meta.write = &WriteStatic<Member>;
            if constexpr (std::is_const_v<V>) {
                c.meta.read = &ReadAndDrop<std::remove_const_t<V>>;
            } else {
                c.meta.read = &ReadStatic<Member>;
            }
        }
    }

    /// A read-only derived value: `Getter` is &Type::name of a const member function without
    /// parameters, or of a static function.
    template <auto Getter, class... Options>
    void Property(std::string_view name, Options... options) {
        static_assert(!(std::is_same_v<Options, JsonDynamic> || ...),
                      "JsonDynamic needs an instance field");
        using V = typename GetterResult<Owner, Getter>::Type;
        Candidate& c = Add(name, false, options...);
        c.meta.IsStatic = !std::is_member_function_pointer_v<decltype(Getter)>;
        c.meta.write = &WriteGetter<Owner, Getter>;
        c.meta.read = &ReadAndDrop<V>;
        if constexpr (std::is_same_v<V, TypeRef> &&
                      std::is_member_function_pointer_v<decltype(Getter)>) {
            c.typeGetter = &GetTypeRef<Owner, Getter>;
        }
    }

    /// A property with a setter that reading calls with the value read.
    template <auto Getter, auto Setter, class... Options>
    void ReadWriteProperty(std::string_view name, Options... options) {
        Property<Getter>(name, options...);
        using V = typename GetterResult<Owner, Getter>::Type;
        candidates_.back().meta.read = &ReadSetter<Owner, Setter, V>;
    }

    /// Adds the members of a base class (JSON_BASE); its JsonCamelCase applies to the whole type.
    template <class Base>
    void Inherit() {
        static_assert(std::is_base_of_v<Base, Owner> && Record<Base>,
                      "JSON_BASE needs a base with a JSON_TYPE");
        camelCase_ |= Base::JsonTypeOptions.camelCase;
        ++inheritance_;
        Base::JsonMembers(*this);
        --inheritance_;
    }

    /// Applies the mapping rules: the export list of Owner.
    std::vector<PropertyMetadata> Finish() && {
        constexpr TypeOptions own = Owner::JsonTypeOptions;
        const bool typeCamelCase = own.camelCase || camelCase_;
        const JsonAutoDetect autoDetect = own.hasAutoDetect ? own.autoDetect : JsonAutoDetect{};
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) {
                             return std::pair(a.meta.IsField, a.inheritance) <
                                    std::pair(b.meta.IsField, b.inheritance);
                         });
        std::vector<PropertyMetadata> members;
        for (const Candidate& c : candidates_) {
            if (c.meta.IsStatic && !autoDetect.Static)
                continue;
            std::string name(c.cppName);
            bool camelCase = typeCamelCase;
            bool include = c.isPublic && (c.meta.IsField ? autoDetect.Field : autoDetect.Property);
            bool ignore = false;
            std::string_view dynamicSource;
            PropertyMetadata meta = c.meta;
            for (const Option& option : c.options) {
                std::visit(
                    [&](const auto& o) {
                        using O = std::decay_t<decltype(o)>;
                        if constexpr (std::is_same_v<O, JsonProperty>) {
                            include = true;
                            if (!o.Name.empty()) {
                                name = o.Name;
                                camelCase = false;
                            }
                        } else if constexpr (std::is_same_v<O, JsonDynamic>) {
                            dynamicSource = o.PropertyName;
                        } else if constexpr (std::is_same_v<O, JsonCamelCase>) {
                            camelCase = true;
                        } else if constexpr (std::is_same_v<O, JsonIgnore>) {
                            ignore = true;
                        } else if constexpr (std::is_same_v<O, JsonEnum>) {
                            meta.EnumOption = o.Option;
                        }
                    },
                    option);
            }
            if (ignore || !include)
                continue;
            if (camelCase && !name.empty() && name[0] >= 'A' && name[0] <= 'Z')
                name[0] += 'a' - 'A';
            if (!dynamicSource.empty())
                meta.DynamicType = FindTypeGetter(dynamicSource, c.cppName);
            meta.Name = std::move(name);
            meta.quotedName = QuoteName(meta.Name);
            members.push_back(std::move(meta));
        }
        return members;
    }

  private:
    using Option =
        std::variant<JsonProperty, JsonIgnore, JsonCamelCase, JsonDynamic, JsonEnum, NonPublic>;

    struct Candidate {
        std::string_view cppName;
        bool isPublic = true;
        int inheritance = 0;
        std::vector<Option> options;
        PropertyMetadata meta;
        TypeGetter typeGetter = nullptr;  // for a property that gives a TypeRef
    };

    template <class... Options>
    Candidate& Add(std::string_view name, bool isField, Options... options) {
        Candidate& c = candidates_.emplace_back();
        c.cppName = name;
        c.inheritance = inheritance_;
        c.meta.IsField = isField;
        c.isPublic = !(std::is_same_v<Options, NonPublic> || ...);
        c.options = {Option(options)...};
        return c;
    }

    TypeGetter FindTypeGetter(std::string_view property, std::string_view member) const {
        for (const Candidate& c : candidates_) {
            if (!c.meta.IsField && c.cppName == property && c.typeGetter != nullptr)
                return c.typeGetter;
        }
        ThrowMissingTypeProperty(Owner::JsonTypeOptions.name, property, member);
    }

    std::vector<Candidate> candidates_;
    int inheritance_ = 0;
    bool camelCase_ = false;
};

/// The members of a record by JSON name, for reading.
class ImportMap {
  public:
    /// JsonException when two members share a name.
    ImportMap(const std::vector<PropertyMetadata>& members, std::string_view typeName);

    /// The member called `name`, or nullptr. `next` is where the previous member was found plus
    /// one: members mostly come in written order, so that one is tried first.
    const PropertyMetadata* Find(std::string_view name, std::size_t& next) const {
        if (next < members_.size() && members_[next].Name == name)
            return &members_[next++];
        const std::size_t* i = byName_.Find(name);
        if (i == nullptr)
            return nullptr;
        next = *i + 1;
        return &members_[*i];
    }

  private:
    const std::vector<PropertyMetadata>& members_;
    engine::OrderedMap<std::string_view, std::size_t> byName_;
};

/// The export list of T, built on first use (thread-safe) and kept for the run; a failed build
/// keeps nothing, so every later use fails alike.
template <Record T>
const std::vector<PropertyMetadata>& ExportList() {
    static const std::vector<PropertyMetadata> members = [] {
        TypeBuilder<T> builder;
        T::JsonMembers(builder);
        return std::move(builder).Finish();
    }();
    return members;
}

template <Record T>
const ImportMap& ImportMapOf() {
    static const ImportMap map(ExportList<T>(), T::JsonTypeOptions.name);
    return map;
}

}  // namespace Halcyon::Json::Detail
