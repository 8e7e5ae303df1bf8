#pragma once
// Plays every sound and music of the game by name. Named playlists, one per
// sound group: sound playlists ("sound", "voice", a game space's own) and music
// playlists ("music", "music1"). The constructor starts the "audio" thread
// that refills the playing streams. Main thread only.
//
// The program drives it with: Instance()->Load("sounds.xml") at start-up,
// Update(dt) every frame, SetPaused(!focused) on focus changes, and
// Shutdown() after every object that could play a sound is gone.
#include <cstdint>
#include <map>
#include <string>

#include <SDL.h>

#include "engine/audio/MusicPlayList.h"
#include "engine/audio/SoundPlayList.h"
#include "engine/core/SharedPtr.h"

class TiXmlElement;

class TSoundManager {
public:
    // Creates the OpenAL device, then the manager, when missing.
    static TSoundManager* Instance();
    static bool Exists();
    // Deletes the manager (which stops the audio thread), then the device.
    static void Shutdown();

    // Reads the groups "music", "music1", "sound" and "voice" of the file.
    void Load(const std::string& file);
    void CreateSoundList(const std::string& group, TiXmlElement* element, const std::string& childName,
                         bool openNow, int32_t kind);
    void CreateMusicList(const std::string& group, TiXmlElement* element, const std::string& childName);
    // Stores a playlist built by the caller under the group name (replacing
    // the one stored there) and gives it the manager's volume of its kind.
    void AddSoundList(const std::string& group, const SharedPtr<TSoundPlayList>& list);
    void AddMusicList(const std::string& group, const SharedPtr<TMusicPlayList>& list);
    SharedPtr<TSoundPlayList> GetSoundList(const std::string& group) const;
    SharedPtr<TMusicPlayList> GetMusicList(const std::string& group) const;

    // Plays a sound by id: the first opened sound playlist (in group-name
    // order) holding it plays it. An empty id plays nothing.
    void Play(const std::string& id);
    void PlayMusic(const std::string& id);
    void StartMusicList(const std::string& group, bool random);
    void StopSound(const std::string& id);
    void StopAllMusic();

    // v reaches the playlists clamped to [0, 1]; kind 0 is sounds, any
    // other kind voices.
    void SetSoundVolume(float v, int32_t kind);
    void SetMusicVolume(float v);
    float GetSoundVolume() const { return mSoundVolume; }
    float GetMusicVolume() const { return mMusicVolume; }
    float GetVoiceVolume() const { return mVoiceVolume; }

    bool IsSoundPlaying(const std::string& id) const;
    bool IsMusicPlaying(const std::string& id) const;
    bool IsAnyMusicStreaming() const;

    void Update(float dt);
    void SetPaused(bool paused);

private:
    TSoundManager();
    ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    std::map<std::string, SharedPtr<TSoundPlayList>> mSoundLists;
    std::map<std::string, SharedPtr<TMusicPlayList>> mMusicLists;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mVoiceVolume = 1.0f;
    SDL_Thread* mThread = nullptr;
};
