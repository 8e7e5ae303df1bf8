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
    <object type="video" id="film" name="none.ogv" fps="10" sounds="a,1;b" repeattime="1"/>
    <object type="finish_video_wrapper" id="wrap"><object type="video" id="reel"/></object>
    <object type="ghost" id="ghost" tool="catcher" findghost="seen"/>
    <object type="infrared" id="trace" tool="catcher" speed="2"/>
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
