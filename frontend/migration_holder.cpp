/*
 * Keeps one holder object alive and fills its snapshot from the preference store as the holder
 * wakes.
 */
#include "frontend/migration_holder.hpp"

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::frontend {

void MigrationHolder::awake() {
    // A second holder stops here, before it can take a snapshot of its own.
    if (!world().claim_single_instance(instance, *this)) return;
    if (auto* store = world().services().find<prefs::PrefStore>()) {
        snapshot = state::take_migration_snapshot(*store);
    }
}

void MigrationHolder::on_destroy() {
    // A duplicate being destroyed must not clear the pointer to the registered holder.
    if (instance == this) instance = nullptr;
}

MigrationHolder& ensure_migration_holder(World& world) {
    (void)world;
    if (MigrationHolder::instance) return *MigrationHolder::instance;
    GameObject& o = world.create("MIGRATION");
    return o.add_component<MigrationHolder>();
}

}  // namespace manja::frontend
