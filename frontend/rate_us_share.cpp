/*
 * Answers the home screen's link buttons by looking up the device service on each click and
 * passing it text or an address. Without that service nothing is shared or opened.
 */
#include "frontend/rate_us_share.hpp"

#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

void RateUS_Share::User_Share_TextURL() {
    auto* d = world().services().find<device::Device>();
    if (!d) return;
    // The text joins product name, listing address and package identifier, so it follows the
    // identity the device reports.
    d->share_text(d->product_name(), "Download " + d->product_name() + " from " +
                                         kStoreListingAddress + d->package_identifier() + "&hl=en");
}

void RateUS_Share::User_RateUS_Click() {
    if (auto* d = world().services().find<device::Device>()) {
        d->open_url(kStoreListingAddress + d->package_identifier());
    }
    // The click is recorded even when no device service was found to open the listing.
    if (auto* s = world().services().find<prefs::PrefStore>()) pref::RATE_CLICK.set(*s, 1);
}

void RateUS_Share::User_MoreGame_Click() {
    if (auto* d = world().services().find<device::Device>()) {
        d->open_url(kStoreDeveloperAddress + d->company_name());
    }
}

void RateUS_Share::EXtra_MoreGame_Link_Open() {
    // The tab falls back to the default handler and logs why when it cannot open.
    if (auto* d = world().services().find<device::Device>())
        device::open_link(*d, Extra_MOREGAME_URL);
}

}  // namespace manja::frontend
