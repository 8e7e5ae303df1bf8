/*
 * Maps the type name of a mechanism piece, as read from a scene file, to a new object of that
 * piece's class. Names are compared exactly, one after another in a fixed chain.
 */
#include "engine/objects/MechanismObjects.h"

#include "engine/objects/BalanceObject.h"
#include "engine/objects/ClockObject.h"
#include "engine/objects/ConjunctWeightObject.h"
#include "engine/objects/SliderObject.h"
#include "engine/objects/SpinnerObject.h"

// Each match allocates a fresh object with new and returns it to the caller. Any name other than
// the thirteen listed returns null, so an unknown type creates nothing.
TObject* CreateMechanismObject(const std::string& type)
{
    if (type == "balance_object")
        return new TBalanceObject();
    if (type == "moving_clock_arrow")
        return new TMovingClockArrowObject();
    if (type == "slider")
        return new TSliderObject();
    if (type == "dragslider")
        return new TDragSliderObject();
    if (type == "springedobj")
        return new TSpringedObject();
    if (type == "clockarrow")
        return new TClockArrowObject();
    if (type == "limitedarrow")
        return new TLimitedArrowObject();
    if (type == "clock")
        return new TClockObject();
    if (type == "spinner")
        return new TSpinnerObject();
    if (type == "spinner_seq")
        return new TSpinnerSequenceObject();
    if (type == "spinner_echo")
        return new TSpinnerEchoObject();
    if (type == "conjunct_weight")
        return new TConjunctWeightObject();
    if (type == "conjunct_weightp")
        return new TConjunctWeightParentObject();
    return nullptr;
}
