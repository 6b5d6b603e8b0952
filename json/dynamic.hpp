#pragma once

#include <memory>
#include <string>

#include "json/type_traits.hpp"

namespace Halcyon::Json {

/// The run-time description of a mapped type: what a Dynamic member needs to make, write and read
/// a value whose type is only known from the document.
struct TypeInfo {
    const std::string& (*name)();
    std::shared_ptr<void> (*create)();
    void (*write)(const void* value, JsonWriter& writer, int depth, JsonEnumOptions option);
    bool (*read)(void* value, JsonReader& reader, JsonEnumOptions option);
};

namespace Detail {
template <class T>
std::shared_ptr<void> CreateErased() {
    return std::make_shared<T>();
}
template <class T>
void WriteErased(const void* value, JsonWriter& writer, int depth, JsonEnumOptions option) {
    WriteValue(*static_cast<const T*>(value), writer, depth, option);
}
template <class T>
bool ReadErased(void* value, JsonReader& reader, JsonEnumOptions option) {
    return ReadValue(*static_cast<T*>(value), reader, option);
}
}  // namespace Detail

/// The one TypeInfo of T; equal pointers mean equal types.
template <class T>
TypeRef TypeOf() {
    static constexpr TypeInfo info{&Detail::TypeName<T>, &Detail::CreateErased<T>,
                                   &Detail::WriteErased<T>, &Detail::ReadErased<T>};
    return &info;
}

/// A value of a type chosen at run time: the member type of JsonDynamic members. Written as its
/// value's type; read as the type its owner names (or as JsonData). Copies share the value.
class Dynamic {
  public:
    Dynamic() = default;

    template <class T>
    [[nodiscard]] static Dynamic Of(T value) {
        Dynamic result;
        result.type_ = TypeOf<T>();
        result.value_ = std::make_shared<T>(std::move(value));
        return result;
    }
    /// A default value of `type`; empty for nullptr.
    [[nodiscard]] static Dynamic Create(TypeRef type) {
        Dynamic result;
        if (type != nullptr) {
            result.type_ = type;
            result.value_ = type->create();
        }
        return result;
    }

    [[nodiscard]] bool HasValue() const { return value_ != nullptr; }
    [[nodiscard]] TypeRef Type() const { return type_; }
    /// The value when it is a T, else nullptr.
    template <class T>
    [[nodiscard]] T* Get() const {
        return type_ == TypeOf<T>() ? static_cast<T*>(value_.get()) : nullptr;
    }
    [[nodiscard]] void* Data() const { return value_.get(); }

  private:
    TypeRef type_ = nullptr;
    std::shared_ptr<void> value_;
};

}  // namespace Halcyon::Json
