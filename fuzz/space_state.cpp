// A game space's saved state from arbitrary bytes: a fixture room (effectors,
// nested objects, every object type there is) is loaded, reads the bytes as
// its state and is then updated, drawn and saved; the objects give their hint
// texts. A fixture tool with parts and sub-parts reads the same bytes as its
// state and answers its queries. Add new object types to the fixture as they
// come.
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/GameSpace.h"
#include "engine/spaces/Tool.h"
#include "fuzz/FuzzCommon.h"

namespace {

const char* const kRoom = R"(<Room><Common name="study" cliprect="0.0.100.100"/><Objects>
    <object id="desk" effector="w" moveable="1" hint="a,b,c"/>
    <object type="transp" id="box"><object id="lid" effector="w"/><object id="key" drawz="1"/></object>
    <object type="particle" id="dust"/>
    <object type="group" id="g1"><object id="g1a"/></object><object type="fgroup" id="g2"><object id="g2a"/></object>
    <object type="bring_to_top" id="btt"><object id="btta"/></object>
    <object type="me_group" id="meg"><object id="mega"/></object>
    <object type="mouse_enter" id="men"><object id="mena"/></object>
    <object type="shape" id="shp" points="0.0;100.0;100.50"/>
    <object type="places_handle_object" id="ph"><object type="places_object" id="po" name="a" needed_image="a"
        lock_after_set="1"/></object><object type="places_handle_object2" id="ph2"/>
    <object type="placesitems_handle_object" id="pih" align_to_center="1"><object type="placesitems_object" id="pio"
        index="1" lock_after_set="1"><object id="pio0"/><object id="pio1"/></object></object>
    <object type="placesitems_handle_object2" id="pih2"/>
    <object type="change_on_clickp" id="cp"><object type="change_on_click" id="cc"><img filename="x"/>
        <img filename="y"/></object></object>
    <object type="change_on_activatep" id="ap" idxs="1"><object type="change_on_activate" id="ca">
        <img filename="x"/></object></object>
    <object type="blending_obj" id="bl" active="1"/><object type="hidden" id="hid" animtype="flash"/>
    <object type="switcher" id="sw" names="a;b" poss="1,2;3,4"/><object type="doublescore" id="ds"/>
    <object type="collection_item" id="ci" iid="x"/><object type="note_collection" id="nc"/>
    <object type="note_collection_item" id="nci"/>
    <object type="light_checkbutton" id="lb" unpushtime="1"/><object type="light_checkbutton2" id="lb2"/>
    <object type="click_button" id="cb"/>
    <object type="button_seq_control" id="bsc" right_seq="b1"><object type="light_checkbutton" id="b1"/></object>
    <object type="counter" id="cnt"/><object type="timer" id="tm" time="1"/>
    <object type="delay_loops_sound" id="dls" delays="0.5,1" loop="-1"/>
    <object type="seq_show" id="ss" active="1" count="-1"><object id="ss0"/></object>
    <object type="sound_obj" id="so"/><object type="dialog_obj" id="dlg"/>
    <object type="multytool" id="mt"><object id="mta" tool="a"/></object>
</Objects>
<effector name="w" loop="1"><key id="x" time="0" value="0"/><key id="x" time="2" value="40"/></effector>
<effector type="random" name="idle"/>
<effector type="cadr" name="frames"/>
</Room>)";

const char* const kTool = R"(<tool id="lamp" imginv="a,b" imgfly="f1,f2" hx="1" handx="2" subpurtsdraw="1"
    subtools="s1,x,y;s2,x,y"><tool id="wick" hx="3" handx="4"/><tool id="glass"/></tool>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    static TiXmlDocument doc;
    if (!doc.RootElement())
        doc.Parse(kRoom);
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
    static bool registered = false;
    if (!registered) {
        RegisterExecuters();
        registered = true;
    }
    TiXmlElement* root = doc.RootElement();
    auto space = std::make_unique<TGameSpace>();
    space->LoadCommon(root->FirstChildElement("Common"));
    space->CreateObjects(root->FirstChildElement("Objects"), nullptr);
    space->CreateEffectors(root);
    space->LinkObjects();

    TBaseBuffer in;
    for (size_t i = 0; i < size; ++i)
        in.PutByte(data[i]);
    space->LoadState(in);
    for (int i = 0; i < 3; ++i)
        space->Update(0.25f);
    space->Draw();
    TBaseBuffer out;
    space->SaveState(out);
    std::string text;
    for (TObject* object : space->mObjects)
        object->GetHintText(text, 0);

    static TiXmlDocument toolDoc;
    if (!toolDoc.RootElement())
        toolDoc.Parse(kTool);
    TTool tool;
    tool.LoadFromXml(toolDoc.RootElement());
    TBaseBuffer toolIn;
    for (size_t i = 0; i < size; ++i)
        toolIn.PutByte(data[i]);
    tool.LoadState(toolIn);
    for (int flight : {0, 1, 2, -1}) {
        tool.mFlightIndex = flight;
        (void)tool.GetHandPoint();
        (void)tool.GetHotPoint();
        (void)tool.GetFlySprite();
    }
    (void)tool.GetActiveName();
    (void)tool.GetInventorySprite("");
    (void)tool.GetInventorySprite("s2");
    (void)tool.IsComplete();
    (void)tool.WillCompleteWithOneMore();
    tool.CollectPart("s1");
    TBaseBuffer toolOut;
    tool.SaveState(toolOut);
    return 0;
}
