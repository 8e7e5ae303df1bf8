#include "engine/core/RendererInfo.h"

static TRendererInfo* gRendererInfo = nullptr;

TRendererInfo* TRendererInfo::Get()
{
    return gRendererInfo;
}

void TRendererInfo::Adopt(SDL_Renderer* renderer)
{
    Release();
    gRendererInfo = new TRendererInfo();
    gRendererInfo->mRenderer = renderer;
}

void TRendererInfo::Release()
{
    delete gRendererInfo;
    gRendererInfo = nullptr;
}
