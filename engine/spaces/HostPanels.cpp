#include "engine/spaces/HostPanels.h"

TTipManager* TipManager = nullptr;
TInventoryPanel* InventoryPanel = nullptr;
