#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Hash for `OrderedMap` keys; for strings it also accepts string views and C strings, so lookups
/// by a view of parsed text allocate nothing.
template <class K>
struct OrderedMapHash : std::hash<K> {};

template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

/// A dictionary that keeps its entries in insertion order, as the game's saved documents need
/// (a map written to JSON lists its members in the order they were added). Removing an entry keeps
/// the order of the others. Small maps are searched linearly; from `kIndexThreshold` entries on, a
/// hash index finds keys in constant time.
///
/// Iteration yields `const std::pair<K, V>&` so that keys cannot be changed behind the index;
/// change a value through `operator[]`, `Find`, `At` or an iterator's `value()`.
template <class K, class V, class Hash = OrderedMapHash<K>, class KeyEqual = std::equal_to<>>
class OrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;

    static constexpr size_type kIndexThreshold = 12;

    template <bool IsConst>
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;
        using Base = std::conditional_t<IsConst, typename std::vector<value_type>::const_iterator,
                                        typename std::vector<value_type>::iterator>;

        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        /// A non-const iterator converts to a const one.
        operator Iterator<true>() const { return Iterator<true>(it_); }

        reference operator*() const { return *it_; }
        pointer operator->() const { return &*it_; }
        /// The entry's value, writable through a non-const iterator.
        [[nodiscard]] auto& value() const { return it_->second; }

        Iterator& operator++() { return ++it_, *this; }
        Iterator operator++(int) { return Iterator(it_++); }
        Iterator& operator--() { return --it_, *this; }
        Iterator operator--(int) { return Iterator(it_--); }
        Iterator& operator+=(difference_type n) { return it_ += n, *this; }
        Iterator& operator-=(difference_type n) { return it_ -= n, *this; }
        friend Iterator operator+(Iterator a, difference_type n) { return a += n; }
        friend Iterator operator+(difference_type n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return a.it_ - b.it_;
        }
        reference operator[](difference_type n) const { return it_[n]; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.it_ <=> b.it_; }

      private:
        friend class OrderedMap;
        Base it_{};
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries)
            Add(entry.first, entry.second);
    }

    [[nodiscard]] size_type Count() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    void Reserve(size_type count) { entries_.reserve(count); }

    /// Adds a new entry at the end; false (and no change) when the key is present already.
    template <class KeyArg, class... Args>
    bool TryAdd(KeyArg&& key, Args&&... value) {
        if (IndexOf(key) != kNone)
            return false;
        Append(std::forward<KeyArg>(key), std::forward<Args>(value)...);
        return true;
    }

    /// Adds a new entry at the end; a present key is a caller error (std::invalid_argument).
    template <class KeyArg, class... Args>
    V& Add(KeyArg&& key, Args&&... value) {
        if (IndexOf(key) != kNone) {
            throw std::invalid_argument("An item with the same key has already been added");
        }
        return Append(std::forward<KeyArg>(key), std::forward<Args>(value)...);
    }

    /// The value of `key`, added at the end as a default value when missing.
    template <class KeyArg>
    V& operator[](KeyArg&& key) {
        const size_type i = IndexOf(key);
        if (i != kNone)
            return entries_[i].second;
        return Append(std::forward<KeyArg>(key));
    }

    /// The value of `key`; a missing key is a caller error (std::out_of_range).
    template <class Q>
    [[nodiscard]] V& At(const Q& key) {
        return const_cast<V&>(std::as_const(*this).At(key));
    }
    template <class Q>
    [[nodiscard]] const V& At(const Q& key) const {
        const V* value = Find(key);
        if (value == nullptr)
            throw std::out_of_range("The given key was not present");
        return *value;
    }

    /// The value of `key`, or nullptr; valid until the map changes.
    template <class Q>
    [[nodiscard]] V* Find(const Q& key) {
        return const_cast<V*>(std::as_const(*this).Find(key));
    }
    template <class Q>
    [[nodiscard]] const V* Find(const Q& key) const {
        const size_type i = IndexOf(key);
        return i == kNone ? nullptr : &entries_[i].second;
    }

    template <class Q>
    [[nodiscard]] bool Contains(const Q& key) const {
        return IndexOf(key) != kNone;
    }

    /// Removes `key`; the other entries keep their order. False when the key was missing.
    template <class Q>
    bool Remove(const Q& key) {
        const size_type i = IndexOf(key);
        if (i == kNone)
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        RebuildIndex();
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    [[nodiscard]] iterator begin() { return iterator(entries_.begin()); }
    [[nodiscard]] iterator end() { return iterator(entries_.end()); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(entries_.begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(entries_.end()); }

    /// Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.entries_ == b.entries_;
    }

  private:
    static constexpr size_type kNone = static_cast<size_type>(-1);

    template <class Q>
    [[nodiscard]] size_type IndexOf(const Q& key) const {
        if (entries_.size() < kIndexThreshold) {
            for (size_type i = 0; i < entries_.size(); ++i) {
                if (KeyEqual{}(entries_[i].first, key))
                    return i;
            }
            return kNone;
        }
        const auto found = index_.find(key);
        return found == index_.end() ? kNone : found->second;
    }

    template <class KeyArg, class... Args>
    V& Append(KeyArg&& key, Args&&... value) {
        entries_.emplace_back(std::piecewise_construct,
                              std::forward_as_tuple(std::forward<KeyArg>(key)),
                              std::forward_as_tuple(std::forward<Args>(value)...));
        if (entries_.size() == kIndexThreshold) {
            RebuildIndex();
        } else if (entries_.size() > kIndexThreshold) {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        }
        return entries_.back().second;
    }

    void RebuildIndex() {
        index_.clear();
        if (entries_.size() < kIndexThreshold)
            return;
        for (size_type i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }

    std::vector<value_type> entries_;
    std::unordered_map<K, size_type, Hash, KeyEqual> index_;  // only from kIndexThreshold entries
};

}  // namespace engine
