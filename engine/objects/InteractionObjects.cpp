/*
 * Maps a type name from scene data to a newly allocated object of the matching class, which the
 * caller receives. Null means no class here answers to that name. Names are compared exactly, case
 * included, and the first match wins.
 */
#include "engine/objects/InteractionObjects.h"

#include "engine/objects/ButtonObjects.h"
#include "engine/objects/CollectionObjects.h"
#include "engine/objects/GroupObjects.h"
#include "engine/objects/HiddenObjects.h"
#include "engine/objects/ImageCyclingObjects.h"
#include "engine/objects/MouseEnterObject.h"
#include "engine/objects/MultyToolObject.h"
#include "engine/objects/PlacesObjects.h"
#include "engine/objects/ShapeObject.h"
#include "engine/objects/TriggerObjects.h"

TObject* CreateInteractionObject(const std::string& type)
{
    // Each branch is tested in order, so the cost grows with the list. Adding a type means adding
    // one branch here and including its header above.
    if (type == "switcher")
        return new TSwitcherObject();
    if (type == "hidden")
        return new THiddenObject();
    if (type == "doublescore")
        return new TDoubleScoreObject();
    if (type == "multytool")
        return new TMultyToolObject();
    if (type == "shape")
        return new TShapeObject();
    if (type == "bring_to_top")
        return new TBringToTopObject();
    if (type == "group")
        return new TGroupObject();
    if (type == "fgroup")
        return new TFoudedGroupObject();
    if (type == "me_group")
        return new TMouseEventsGroup();
    if (type == "mouse_enter")
        return new TMouseEnterObject();
    if (type == "places_object")
        return new TPlacesObject();
    // Both names build the same class, so the object made is identical for either spelling at this
    // point.
    if (type == "places_handle_object" || type == "places_handle_object2")
        return new TPlacesHandleObject();
    if (type == "placesitems_object")
        return new TPlacesItemsObject();
    // Likewise, these two names share one class.
    if (type == "placesitems_handle_object" || type == "placesitems_handle_object2")
        return new TPlacesItemsHandleObject();
    if (type == "change_on_click")
        return new TChangeOnClickObject();
    if (type == "change_on_clickp")
        return new TChangeOnClickParentObject();
    if (type == "change_on_activate")
        return new TChangeOnActivateObject();
    if (type == "change_on_activatep")
        return new TChangeOnActivateParentObject();
    if (type == "blending_obj")
        return new TBlendingObject();
    if (type == "collection_item")
        return new TCollectionItemObject();
    if (type == "note_collection")
        return new TNoteCollectionObject();
    if (type == "note_collection_item")
        return new TNoteCollectionItemObject();
    if (type == "button_seq_control")
        return new TButtonSequenceControlObject();
    if (type == "light_checkbutton")
        return new TLightCheckButtonObject();
    // The "2" variant is a different class, unlike the paired places names above.
    if (type == "light_checkbutton2")
        return new TLCBResetOnUnlockObject();
    if (type == "click_button")
        return new TClickButtonObject();
    if (type == "timer")
        return new TTimerObject();
    if (type == "counter")
        return new TActivateCounter();
    if (type == "sound_obj")
        return new TSoundObject();
    if (type == "dialog_obj")
        return new TDialogObject();
    if (type == "delay_loops_sound")
        return new TDelayLoopsSoundObject();
    if (type == "seq_show")
        return new TShowSequenceObject();
    // An unknown name, the empty string included, yields null rather than a default object.
    return nullptr;
}
