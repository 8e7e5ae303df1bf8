// A game space's saved state from arbitrary bytes: a fixture room (effectors,
// nested objects, every object type there is) is loaded, reads the bytes as
// its state and is then updated, drawn and saved. Add new object types to
// the fixture as they come.
#include <memory>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/GameSpace.h"
#include "fuzz/FuzzCommon.h"

namespace {

const char* const kRoom = R"(<Room><Common name="study" cliprect="0.0.100.100"/><Objects>
    <object id="desk" effector="w" moveable="1"/>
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
</Objects>
<effector name="w" loop="1"><key id="x" time="0" value="0"/><key id="x" time="2" value="40"/></effector>
<effector type="random" name="idle"/>
<effector type="cadr" name="frames"/>
</Room>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    static TiXmlDocument doc;
    if (!doc.RootElement())
        doc.Parse(kRoom);
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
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
    return 0;
}
