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
    <object type="cadrobj" id="flap" w="8" h="8" frames="4" tw="32" speed="0.1" effector="frames"/>
    <object type="cadrobj" id="tflap" w="8" h="8" frames="3" tw="8" timed="1" ctime="0.1,0.2,0.3"/>
    <object type="doublescorecounter" id="ticker" w="8" h="8" frames="2" tw="16" time="2"/>
    <object type="cadritemsobj" id="cycle" speed="0.2" count="2" active="1"><object id="c0"/><object id="c1"/></object>
    <object type="animfile" id="held"><object id="h0"/></object>
    <object type="anim" id="walker" cadr_width="8" cadr_height="8" frames="2" tw="16" active="1"><movedat pause="0.1" time="0.2"/></object>
    <object type="animlinemover" id="bird" cadr_width="8" cadr_height="8" frames="2" tw="16" active="1"><movedat pause="0.1" endX="40" time="0.3"/><movedat sflp="1" time="0.3"/></object>
    <object type="rotator" id="wheel" turns="1" time="0.5"><img filename="w"/></object>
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
