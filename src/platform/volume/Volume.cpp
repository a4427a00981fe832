#include "platform/volume/Volume.h"

#include "platform/volume/StorageVolumeQuery.h"

namespace {
VolumeQuery* g_installed = nullptr;
}

VolumeQuery& volumeQuery() {
    static StorageVolumeQuery real;
    return g_installed ? *g_installed : real;
}

VolumeQuery* setVolumeQuery(VolumeQuery* query) {
    VolumeQuery* previous = g_installed;
    g_installed = query;
    return previous;
}
