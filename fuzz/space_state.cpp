// A game space's saved state from arbitrary bytes: a fixture room (effectors,
// nested objects, every object type there is) is loaded, reads the bytes as
// its state and is then updated, drawn and saved; the objects give their hint
// texts. A fixture tool with parts and sub-parts reads the same bytes as its
// state and answers its queries. Add new object types to the fixture as they
// come.
#include <cstdlib>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpace.h"
#include "engine/spaces/RoomExecuters.h"
#include "fuzz/FuzzCommon.h"

namespace {

// Objects here refer by id to effectors ("w", "frames") and to other objects ("desk", "pip",
// "pball", "cw2", "sn"), and those targets are all declared in this same text. The effector
// elements sit directly under Room, after Objects, which is why CreateEffectors is given the root.
const char* const kRoom = R"(<Room><Common name="study" cliprect="0.0.100.100"/><Objects>
    <object id="desk" effector="w" moveable="1" hint="a,b,c"/>
    <object type="transp" id="box"><object id="lid" effector="w"/><object id="key" drawz="1"/></object>
    <object type="particle" id="dust"/>
    <object type="weight_system" id="scale" x="50" y="50" completevalue="3">
      <object type="weight_part" id="left" w="10" h="5"><object id="stone" tag="3"/></object>
      <object type="weight_part" id="right" w="10" h="5"/></object>
    <object type="gun_ball" id="shot" w="4" h="4" endX="40" endY="0" barrier="desk" offBoardX="10" active="1"/>
    <object type="labyrinth_object" id="maze" rows="2" cols="2" ballobj="pip"><rect width="5" height="5"/>
      <map_desc end_i="1" end_j="1"><map row="0 1"/><map row="0 0"/></map_desc><object id="pip"/></object>
    <object type="tag_object" id="tiles"><pos x="1" y="1"/><pos x="9" y="1"/>
      <image val="13" filename="t13"/><image val="1" filename="t1"/><image val="0"/></object>
    <object type="ball_shooter_object" id="shooter" ball="pball" bar="pbar" handle="phandle" spring="pspring" del_pos="5">
      <object type="udflex" id="pspring" name="spring"/><object type="springedobj" id="phandle" length="10"/>
      <object id="pball" w="4" h="4" y="20"/><object id="pbar" w="10" h="2"/></object>
    <object type="shutter_object" id="shutter" shutter_offset="5" ball_offset="5" active="1">
      <object type="cadrobj" id="sh_ball"/></object>
    <object type="case_lock" id="case" combination="1,0" delay="0.5">
      <object type="slide_rotator" id="wheel" num_of_images="3" vis_rect="0.0.5.5"/>
      <object type="slide_rotator" id="wheel2" num_of_images="2" vis_rect="0.0.5.5" cur_image="1"/></object>
    <object type="slider" id="sl" length="50" val="0.5"/>
    <object type="dragslider" id="ds" length="0" horiz="0"/>
    <object type="springedobj" id="sp" length="20" val="0.3" def_val="0.1"/>
    <object type="spinner" id="sn" dy="5" cur="1" rect="0,0,5,5"><img x="1"/><img x="2"/></object>
    <object type="spinner_seq" id="sq" correct="1"><object type="spinner" id="sn2"><img/></object></object>
    <object type="spinner_echo" id="se" objname="sn"><img/></object>
    <object type="clockarrow" id="ca" rightangle="30"/>
    <object type="limitedarrow" id="la" lbound="300" ubound="60"/>
    <object type="clock" id="cl"><object type="clockarrow" id="ch"/></object>
    <object type="moving_clock_arrow" id="mc" div_num="7" time_per_div="0.5"/>
    <object type="conjunct_weightp" id="cp" cor_pos="1"><object type="conjunct_weight" id="cw" ppos="0,0;5,5" objs="cw2"/>
        <object type="conjunct_weight" id="cw2" ppos="0,0;5,5;9,9" cpos="2"/></object>
    <object type="balance_object" id="bal" values="1,2,3,4,10"><object type="slider" id="magnet1" length="10"/>
        <object type="limitedarrow" id="magnet4"/><object type="slider" id="balance_left"/>
        <object type="slider" id="balance_right"/></object>
    <object type="mover" id="walker" poss="0,0;10,0;10,10" time="1;0;2" active="1" continuesteps="1"/>
    <object type="finder_mover" id="finder" poss="5,5;6,6" time="1" count="5" curcount="2"><object type="text_obj" id="count"/></object>
    <object type="target" id="aim" x="40" y="40" time="0.5"/>
    <object type="arc_mover" id="orbit" rectW="40" rectH="20" sweepAngle="180" time="1" play="1" loop="3"/>
    <object type="udflex" id="spring"/>
    <object type="textinfoswitch" id="panel"><image_switcher flag="1"><image filename="a"/><image filename="b"/></image_switcher></object>
    <object type="cadrobj" id="flap" w="8" h="8" frames="4" tw="32" speed="0.1" effector="frames"/>
    <object type="cadrobj" id="tflap" w="8" h="8" frames="3" tw="8" timed="1" ctime="0.1,0.2,0.3"/>
    <object type="doublescorecounter" id="ticker" w="8" h="8" frames="2" tw="16" time="2"/>
    <object type="cadritemsobj" id="cycle" speed="0.2" count="2" active="1"><object id="c0"/><object id="c1"/></object>
    <object type="animfile" id="held"><object id="h0"/></object>
    <object type="anim" id="strider" cadr_width="8" cadr_height="8" frames="2" tw="16" active="1"><movedat pause="0.1" time="0.2"/></object>
    <object type="animlinemover" id="bird" cadr_width="8" cadr_height="8" frames="2" tw="16" active="1"><movedat pause="0.1" endX="40" time="0.3"/><movedat sflp="1" time="0.3"/></object>
    <object type="rotator" id="turner" turns="1" time="0.5"><img filename="w"/></object>
    <object type="asterix" id="star" w="8" h="8" active="1"/>
    <object type="uv_obj" id="window" u1="0.5" u2="3"/>
    <object type="uvspin_obj" id="stream" time="0.5" stime="0.1"/>
    <object type="morph_obj" id="glint" mname="g" time="0.2" pause="0.1"/>
    <object type="double_morph_obj" id="cross" mname="g" time="0.2"/>
    <object type="morph_obj2" id="pair" mname1="a" mname2="b" time="0.2" pause="0.1"/>
    <object type="light_obj" id="glow" mint="0.1" maxt="0.3"/>
    <object type="fading_video" id="flicker" mint="0" maxt="0"/>
    <object type="focuser" id="focus" a="0.5" time="0.2"/>
    <object type="cloud" id="sky" rect="0,0,100,20" imgclouds="c" speed="-30"/>
    <object type="video" id="film" name="none.ogv" fps="10" sounds="a,1;b" repeattime="1"/>
    <object type="finish_video_wrapper" id="wrap"><object type="video" id="reel"/></object>
    <object type="ghost" id="ghost" tool="catcher" findghost="seen"/>
    <object type="infrared" id="trace" tool="catcher" speed="2"/>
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
    <object type="change_on_clickp" id="clp"><object type="change_on_click" id="cc"><img filename="x"/>
        <img filename="y"/></object></object>
    <object type="change_on_activatep" id="ap" idxs="1"><object type="change_on_activate" id="coa">
        <img filename="x"/></object></object>
    <object type="blending_obj" id="bl" active="1"/><object type="hidden" id="hid" animtype="flash"/>
    <object type="switcher" id="sw" names="a;b" poss="1,2;3,4"/><object type="doublescore" id="dsc"/>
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

// The subtools list names "s1" and "s2", which the queries and CollectPart below use. "wick" and
// "glass" are the nested parts, and imgfly holds two entries.
const char* const kTool = R"(<tool id="lamp" imginv="a,b" imgfly="f1,f2" hx="1" handx="2" subpurtsdraw="1"
    subtools="s1,x,y;s2,x,y"><tool id="wick" hx="3" handx="4"/><tool id="glass"/></tool>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    // The text is parsed only on the first run, while the document still has no root element.
    // Later runs reuse the same parsed tree.
    static TiXmlDocument doc;
    if (!doc.RootElement())
        doc.Parse(kRoom);
    // The factory is created only when no earlier run or setup has made one, and it is kept for
    // later runs.
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
    // The static flag limits registration and the exit hook to once per process. Calling
    // std::atexit on every run would queue ClearExecuters once per run.
    static bool registered = false;
    if (!registered) {
        RegisterExecuters();
        // Emptied before the registry itself goes at exit, so the leak check
        // does not find the prototypes orphaned.
        std::atexit(ClearExecuters);
        registered = true;
    }
    TiXmlElement* root = doc.RootElement();
    // A new space is built each run and released when the run ends, so no object state carries
    // over from one input to the next.
    auto space = std::make_unique<TGameSpace>();
    space->LoadCommon(root->FirstChildElement("Common"));
    // Objects are created before the effectors, and LinkObjects comes after both, so every object
    // and effector in the fixture exists by the time linking runs.
    space->CreateObjects(root->FirstChildElement("Objects"), nullptr);
    space->CreateEffectors(root);
    space->LinkObjects();

    // Every input byte goes into the buffer and nothing is taken off first, so LoadState sees the
    // whole input. That includes an empty one when size is zero.
    TBaseBuffer in;
    for (size_t i = 0; i < size; ++i)
        in.PutByte(data[i]);
    space->LoadState(in);
    // Three steps of 0.25 each, 0.75 in total, run the objects forward from whatever state the
    // bytes gave them.
    for (int i = 0; i < 3; ++i)
        space->Update(0.25f);
    space->Draw();
    TBaseBuffer out;
    // The output is only written, never compared with the input, because arbitrary bytes need not
    // form a record that saves back identically.
    space->SaveState(out);
    std::string text;
    // All objects write their hint text into the same string, and 0 is passed as the second
    // argument.
    for (TObject* object : space->mObjects)
        object->GetHintText(text, 0);

    // This follows the same parse-once pattern as the room document.
    static TiXmlDocument toolDoc;
    if (!toolDoc.RootElement())
        toolDoc.Parse(kTool);
    // A fresh tool is built from the fixture on every run, so only this run's bytes shape its
    // state.
    TTool tool;
    tool.LoadFromXml(toolDoc.RootElement());
    // A separate buffer holds the same bytes, so the tool gets the whole input as its state
    // whatever the space's LoadState did with `in`.
    TBaseBuffer toolIn;
    for (size_t i = 0; i < size; ++i)
        toolIn.PutByte(data[i]);
    tool.LoadState(toolIn);
    // With two entries in imgfly, the values 0 and 1 fall inside it, 2 is one past its end and -1
    // is below it. Every getter runs at each of these four values.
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
    // The completion queries above run before this collection, so they see only the state loaded
    // from the bytes. "s1" is one of the two subtools named in the fixture.
    tool.CollectPart("s1");
    TBaseBuffer toolOut;
    // The tool is saved as it stands after both the loaded bytes and the collection.
    tool.SaveState(toolOut);
    return 0;
}
