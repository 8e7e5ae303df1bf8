// Effector state records from arbitrary bytes: every kind, with a repeater,
// reads whatever it is given without reading past it, and what it then holds
// saves and reads back unchanged.
#include <cstdlib>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/Effector.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/Object.h"
#include "fuzz/FuzzCommon.h"

namespace {

const char* const kTypes[] = {"", "cadr", "parent_signal", "random", "randomsv", "trajectory", "showpocket"};

const char* const kElement = R"(<effector name="e" loop="2" tracks="x,o" minmax="-5,5;0,1" sminmax="1,2;0,1"
    changes="2" dt="0.5" tbc="0.25" trajfile="ellipse" elipsew="50" elipseh="20" amplituda="5" time="1">
    <key id="x" time="0" value="1"/><key id="x" time="1" value="2"/><key id="sy" time="0" value="1"/>
    <repeater time="1" offset="0.5"/></effector>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    static TiXmlDocument doc;
    if (!doc.RootElement())
        doc.Parse(kElement);
    TEffectorsFactory factory;
    const size_t kind = size ? data[0] % (sizeof(kTypes) / sizeof(kTypes[0])) : 0;
    std::unique_ptr<TEffector> e(factory.Create(kTypes[kind]));
    e->Load(doc.RootElement());
    TObject owner;
    e->SetOwner(&owner);

    TBaseBuffer in;
    for (size_t i = 1; i < size; ++i)
        in.PutByte(data[i]);
    e->LoadState(in);
    for (int i = 0; i < 3; ++i)
        e->Update(0.25f);

    TBaseBuffer saved;
    e->SaveState(saved);
    std::unique_ptr<TEffector> back(factory.Create(kTypes[kind]));
    back->Load(doc.RootElement());
    back->LoadState(saved);
    TBaseBuffer again;
    back->SaveState(again);
    if (again.Bytes() != saved.Bytes())
        std::abort(); // a record must read back exactly
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
    return 0;
}
