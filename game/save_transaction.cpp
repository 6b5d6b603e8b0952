#include "game/save_transaction.hpp"

#include <exception>

#include "engine/store/key_value_store.hpp"
#include "game/saved_state.hpp"

SaveTransaction::SaveTransaction() : SaveTransaction(SavedStore()) {}

SaveTransaction::SaveTransaction(engine::KeyValueStore& store)
    : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
    store_.BeginTransaction();
}

SaveTransaction::~SaveTransaction() {
    // A failed commit is logged by the store; the game plays on with the values in memory.
    store_.EndTransaction(std::uncaught_exceptions() <= exceptionsAtStart_);
}
