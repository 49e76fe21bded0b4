#pragma once
// Holds what the one-time migration keeps of an older installation, from its creation (before
// the first home start) to the end of the app, so the home start can write it back. The chat
// presence manager will take over this job; until it exists this small object does it.

#include "platform/core/component.hpp"
#include "state/stored_progress.hpp"

namespace manja::frontend {

class MigrationHolder : public Component {
  public:
    static inline MigrationHolder* instance = nullptr;
    state::MigrationSnapshot snapshot;

    // Takes the snapshot when the migration has not run yet (the store is then erased).
    void awake() override;
    void on_destroy() override;
};

// The kept "MIGRATION" object, made once; the snapshot is taken as it is created.
MigrationHolder& ensure_migration_holder(World& world);

}  // namespace manja::frontend
