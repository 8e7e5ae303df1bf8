#pragma once
// TRoom, a location of the adventure layer read from a room file: its common
// settings, objects (with the objects of its anim files), close-up pockets,
// find lists, tools, sounds and effectors. At run time it is shown, updated
// and drawn with its open pocket on top, follows its objects' links and asks
// the hosting game, through game commands, to close it once it is cleared.
// The main menu's animated background is the one room this program runs.
#include <string>
#include <vector>

#include "engine/spaces/BaseRoom.h"

class TFaderShadow;
class TPocket;
class TTool;
class TiXmlDocument;

class TRoom : public TBaseRoom {
public:
    TRoom();
    ~TRoom() override;

    // --- loading ---
    void Load(const std::string& path);
    void LoadCommon(TiXmlElement* element) override;
    void LoadPockets(TiXmlElement* element);
    void AssignObjects(const std::vector<TiXmlElement*>& animRoots);
    void LoadTextures(bool flag) override;
    void UnloadTextures() override;
    void Clear(bool destroy) override;

    // --- the room's own operations, in their fixed order ---
    virtual void UnloadPockets();
    virtual void PlaceBackImage(TiXmlElement* element) { (void)element; }
    virtual TPocket* FindPocket(const std::string& name);
    virtual bool ApplyOpenPocketStates(bool flag);
    virtual TPocket* CreatePocket(const std::string& name, const std::string& type);
    virtual void CollectToolsToOpenPockets();
    virtual void CollectToolsToOpenMinigames();

    // --- show, frame, input ---
    void Show() override;
    void Hide() override;
    void OnBeforeFirstShow() override;
    bool Update(float dt) override;
    void Draw() override;
    void DrawMiddleLayer() override;
    void DrawOverlay() override;
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool GetCursorNameAt(int x, int y, std::string& out) override;
    TObject* FindObjectAt(int x, int y) override;
    TObject* FindObjectUnder(int x, int y) override;
    TObject* FindMarkedObject() override;
    TObject* FindObject(const std::string& name) override;
    void LinkObjects() override;
    void MoveObjectsBy(int dx, int dy) override;
    void MarkObjects(bool flag) override;
    void PrepareObjects();
    void RemoveHints();

    // --- links, tools and states ---
    void OnObjectClicked(TObject* object) override;
    void OnObjectToolApplied(TObject* object, TTool* tool, bool flag) override;
    void OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float value) override;
    void OnUnlock(const TObjectRefGroup& refs) override;
    void OnLock(const TObjectRefGroup& refs) override;
    bool IsCleared();
    void ApplyStates();

    // --- state ---
    void SaveState(TBaseBuffer& buffer) override;
    void LoadState(TBaseBuffer& buffer) override;

    // What Show does to the music: play the first track, stop all, or leave it.
    enum class MusicStep { kLeave, kPlay, kStop };
    MusicStep MusicRule() const;

    // Whether the open pocket asks to be closed; never here.
    virtual bool WantsClose() const { return false; }

    // --- data ---
    std::vector<TPocket*> mPockets; // owned, load order
    TPocket* mOpenPocket = nullptr;
    TFaderShadow* mShadow = nullptr; // owned
    std::vector<std::string> mToolsToClose;
    bool mCloseAfterAllToolsTaken = false;
    bool mCloseAfterAllToolsTakenUpdate = false;
    bool mVisited = false;
    bool mNeverShown = true;
    bool mHintSearchRunning = false;
    int mBackHintX = 0;
    int mBackHintY = 0;
    std::vector<TTool*>* mRoomTools = nullptr; // owned with its tools, or none
    std::vector<std::string> mObjNeedLockedNames;
    std::vector<TObject*> mObjNeedLocked;
    // Kept for a hosting game.
    bool mLeft = false, mTop = false, mRight = false;

protected:
    // The file's global tools, and the room's own from "globaltools".
    void LoadRoomTools(TiXmlElement* root);
    void FreeRoomTools();
    // Follows the first of the plain or after-tool links; x, y: where a
    // pocket opens from.
    void FollowLink(TObject* object, bool afterTool, int x, int y);
    void ShowPocket(TPocket* pocket, int x, int y);
};

class TBaseRoomFactory {
public:
    virtual ~TBaseRoomFactory() = default;
    virtual TRoom* Create(const std::string& name, const std::string& type) = 0;
};

// Makes a TRoom whatever it is asked; registered at start, called by nothing.
class TRoomFactory : public TBaseRoomFactory {
public:
    TRoom* Create(const std::string& name, const std::string& type) override;
};

extern TRoomFactory* RoomFactory;
