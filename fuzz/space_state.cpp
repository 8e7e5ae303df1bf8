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
    <object type="video" id="film" name="none.ogv" fps="10" sounds="a,1;b" repeattime="1"/>
    <object type="finish_video_wrapper" id="wrap"><object type="video" id="reel"/></object>
    <object type="ghost" id="ghost" tool="catcher" findghost="seen"/>
    <object type="infrared" id="trace" tool="catcher" speed="2"/>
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
