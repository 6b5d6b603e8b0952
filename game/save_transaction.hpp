#pragma once

namespace engine {
class KeyValueStore;
}

/// Makes the saves of one game operation reach the save file together, or not at all: a crash,
/// a kill or a full disk in the middle leaves every document as it was before the operation.
/// Documents keep their text; only the moment they reach the file changes.
///
/// Open one at the top of any operation that writes more than one key (buying a car, paying a
/// reward, finishing a race), then save as usual:
///
///     void GameManager::BuyCar(...) {
///         SaveTransaction transaction;
///         ... SaveUser(); ... SaveRaceInfo(); ...
///     }  // both documents committed here
///
/// Nested transactions join the outermost one, which commits when it goes out of scope. Left by
/// an exception, the whole outermost transaction is dropped and the store's values are read back
/// from the file. Reads inside it see its own writes.
class SaveTransaction {
  public:
    /// On the running game's store (`SavedStore()`).
    SaveTransaction();
    explicit SaveTransaction(engine::KeyValueStore& store);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

  private:
    engine::KeyValueStore& store_;
    int exceptionsAtStart_;
};
