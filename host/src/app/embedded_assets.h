// The client's files as compiled into this executable by the embedder (host/tools/).
#pragma once

#include "core/asset_table.h"

namespace kestrine::app {

const core::AssetTable& embedded_assets();

}  // namespace kestrine::app
