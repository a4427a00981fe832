/*
 * Keeps the volume query the program uses in a slot, so a test's own query can stand in for
 * StorageVolumeQuery.
 */
#include "platform/volume/Volume.h"

#include "platform/desktop/ServiceSlot.h"
#include "platform/volume/StorageVolumeQuery.h"

namespace {

ServiceSlot<VolumeQuery>& slot() {
    static StorageVolumeQuery own;
    static ServiceSlot<VolumeQuery> s(own);
    return s;
}

}  // namespace

VolumeQuery& volumeQuery() { return slot().get(); }

VolumeQuery* setVolumeQuery(VolumeQuery* query) { return slot().install(query); }
