// A room file from arbitrary bytes through TRoom::Load. The same bytes are
// also written as "user:anim.xml", so a file whose "animfiles" names it reads
// itself once more as an anim file. The room is then given its textures,
// shown, updated, drawn and saved.
#include <memory>

#include "engine/core/Buffer.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/Room.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
    if (!EffectorsFactory)
        EffectorsFactory = new TEffectorsFactory();
    FuzzInputAsUserFile("anim.xml", data, size);
    const std::string path = FuzzInputAsUserFile("room.xml", data, size);
    auto room = std::make_unique<TRoom>();
    room->Load(path);
    room->mNavigation = true;
    room->Show();
    for (int i = 0; i < 3; ++i)
        room->Update(0.25f);
    room->Draw();
    room->DrawMiddleLayer();
    TBaseBuffer out;
    room->SaveState(out);
    room->Hide();
    return 0;
}
