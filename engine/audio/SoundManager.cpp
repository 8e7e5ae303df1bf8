/*
 * Keeps the sound and music playlists in maps keyed by group name and routes each request to them,
 * so every search runs in group-name order. The instance and the OpenAL device are created
 * together, device first, and torn down in reverse order. The destructor stops and joins the audio
 * thread before the playlists go, and then Shutdown deletes the device. Volumes flow from the
 * manager's stored values to each playlist as a clamped base volume times its envelope factor.
 */
#include "engine/audio/SoundManager.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"

namespace {
TSoundManager* gManager = nullptr;
}

TSoundManager* TSoundManager::Instance()
{
    if (!gManager) {
        // The device must exist before the constructor runs, because the constructor hands it to
        // the audio thread.
        TOpenAlDevice::Instance();
        gManager = new TSoundManager();
    }
    return gManager;
}

bool TSoundManager::Exists()
{
    return gManager != nullptr;
}

void TSoundManager::Shutdown()
{
    delete gManager;
    gManager = nullptr;
    TOpenAlDevice::Shutdown();
}

TSoundManager::TSoundManager()
{
    TOpenAlDevice* device = TOpenAlDevice::Instance();
    // The flag is lowered before the thread starts, so the thread sees it cleared from its first
    // pass.
    device->SetStopFlag(false);
    mThread = SDL_CreateThread(&TOpenAlDevice::AudioThreadMain, "audio", device);
    if (!mThread)
        TLogger::Log("Cannot start the audio thread: %s", SDL_GetError());
}

TSoundManager::~TSoundManager()
{
    // Raising the flag and waiting for the thread before clearing the maps means no streaming pass
    // runs while the playlists and their streams are released.
    TOpenAlDevice::Instance()->SetStopFlag(true);
    if (mThread)
        SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
    mMusicLists.clear();
    mSoundLists.clear();
}

void TSoundManager::Load(const std::string& file)
{
    TiXmlElement* root = XmlOpenShared(file);
    if (root) {
        CreateMusicList("music", root, "music");
        CreateMusicList("music1", root, "music1");
        // Sound groups get kind 0 and voice groups kind 1, which decides whether they take the
        // sound or the voice volume.
        CreateSoundList("sound", root, "sound", true, 0);
        CreateSoundList("voice", root, "voice", true, 1);
    }
    // Called even when the root is missing, so every XmlOpenShared is paired with a close.
    XmlCloseShared();
}

void TSoundManager::CreateSoundList(const std::string& group, TiXmlElement* element,
                                    const std::string& childName, bool openNow, int32_t kind)
{
    if (group.empty())
        return;
    SharedPtr<TSoundPlayList> list(new TSoundPlayList(kind));
    list->Load(element, childName, openNow);
    AddSoundList(group, list);
}

void TSoundManager::CreateMusicList(const std::string& group, TiXmlElement* element,
                                    const std::string& childName)
{
    if (group.empty())
        return;
    SharedPtr<TMusicPlayList> list(new TMusicPlayList());
    list->Load(element, childName, true);
    AddMusicList(group, list);
}

void TSoundManager::AddSoundList(const std::string& group, const SharedPtr<TSoundPlayList>& list)
{
    if (group.empty() || !list)
        return;
    mSoundLists[group] = list;
    // Example: a voice list added while mVoiceVolume is 1.5 gets a base of 1.0 and, with no
    // envelope keys, SetVolume(1.0).
    list->SetBaseVolume(list->GetKind() != 0 ? mVoiceVolume : mSoundVolume);
    list->SetVolume(list->GetVolume() * list->EnvelopeFactor());
}

void TSoundManager::AddMusicList(const std::string& group, const SharedPtr<TMusicPlayList>& list)
{
    if (group.empty() || !list)
        return;
    mMusicLists[group] = list;
    list->SetBaseVolume(mMusicVolume);
    list->SetVolume(list->GetVolume() * list->EnvelopeFactor());
}

SharedPtr<TSoundPlayList> TSoundManager::GetSoundList(const std::string& group) const
{
    auto it = mSoundLists.find(group);
    return it == mSoundLists.end() ? SharedPtr<TSoundPlayList>() : it->second;
}

SharedPtr<TMusicPlayList> TSoundManager::GetMusicList(const std::string& group) const
{
    auto it = mMusicLists.find(group);
    return it == mMusicLists.end() ? SharedPtr<TMusicPlayList>() : it->second;
}

void TSoundManager::Play(const std::string& id)
{
    if (id.empty())
        return;
    for (auto& [group, list] : mSoundLists) {
        // Unopened playlists are skipped, and because std::map orders its keys, "sound" is
        // searched before "voice".
        if (list->IsOpened() && list->Play(id))
            return;
    }
}

void TSoundManager::PlayMusic(const std::string& id)
{
    // Unlike Play, this passes an empty id on to the lists.
    for (auto& [group, list] : mMusicLists) {
        if (list->IsOpened() && list->Play(id))
            return;
    }
}

void TSoundManager::StartMusicList(const std::string& group, bool random)
{
    auto it = mMusicLists.find(group);
    if (it != mMusicLists.end() && it->second->IsOpened())
        it->second->Start(random);
}

void TSoundManager::StopSound(const std::string& id)
{
    for (auto& [group, list] : mSoundLists) {
        // Stops the entry in the first list holding the id, opened or not; entries with the same
        // id in later lists are left alone.
        SharedPtr<TAlSoundInfo> entry = list->FindById(id);
        if (entry) {
            entry->Stop();
            return;
        }
    }
}

void TSoundManager::StopAllMusic()
{
    for (auto& [group, list] : mMusicLists)
        list->Stop();
}

void TSoundManager::SetSoundVolume(float v, int32_t kind)
{
    for (auto& [group, list] : mSoundLists) {
        if (list->GetKind() != kind)
            continue;
        list->SetBaseVolume(v);
        list->SetVolume(list->GetVolume() * list->EnvelopeFactor());
    }
    // The manager keeps v as given while the lists receive it clamped, so GetSoundVolume or
    // GetVoiceVolume can report a value outside [0, 1]. Any nonzero kind counts as voice.
    if (kind != 0)
        mVoiceVolume = v;
    else
        mSoundVolume = v;
}

void TSoundManager::SetMusicVolume(float v)
{
    for (auto& [group, list] : mMusicLists) {
        list->SetBaseVolume(v);
        list->SetVolume(list->GetVolume() * list->EnvelopeFactor());
    }
    mMusicVolume = v;
}

bool TSoundManager::IsSoundPlaying(const std::string& id) const
{
    for (const auto& [group, list] : mSoundLists) {
        // Lists are asked whether they are opened or not.
        if (list->IsPlaying(id))
            return true;
    }
    return false;
}

bool TSoundManager::IsMusicPlaying(const std::string& id) const
{
    for (const auto& [group, list] : mMusicLists) {
        if (list->IsPlaying(id))
            return true;
    }
    return false;
}

bool TSoundManager::IsAnyMusicStreaming() const
{
    for (const auto& [group, list] : mMusicLists) {
        if (list->Current() && list->Current()->IsPlaying())
            return true;
    }
    return false;
}

void TSoundManager::Update(float dt)
{
    // Sound lists update before music lists, each in group-name order.
    for (auto& [group, list] : mSoundLists)
        list->Update(dt);
    for (auto& [group, list] : mMusicLists)
        list->Update(dt);
}

void TSoundManager::SetPaused(bool paused)
{
    for (auto& [group, list] : mSoundLists)
        list->SetPaused(paused);
    for (auto& [group, list] : mMusicLists)
        list->SetPaused(paused);
}
