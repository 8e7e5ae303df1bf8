/*
 * Defines the two process-wide panel pointers, both starting null.
 */
#include "engine/spaces/HostPanels.h"

TProcessValue<TTipManager*> TipManager(nullptr);
TProcessValue<TInventoryPanel*> InventoryPanel(nullptr);
