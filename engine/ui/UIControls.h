#pragma once
// Descriptions of game furniture in the ui files: hint, back and task boxes,
// list boxes, tool holders, recharging and locking buttons, tutorials. The
// framework makes no control from them (the video recharging button becomes
// a plain button); the code that uses one finds it by name and reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UIBox.h"

class TUIHintBox : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mTextX = 0;
    int32_t mTextY = 0;
    std::string mFont;
};

class TUIBackBox : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mImage;
};

class TUITaskBox : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mFont;
};

class TUIListBox : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mTextX = 0;
    int32_t mTextY = 0;
    float mTime = 1.0f; // seconds
    std::string mFont;
};

class TUIToolHolder : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mSlotCount = 0;
    int32_t mOffY = 0;
    int32_t mCellW = 0;
    int32_t mCellH = 0;
    int32_t mMaxY = 0;
    TUIRect mActiveBox;
    float mUpTime = 0.25f;   // seconds
    float mHideTime = 1.5f;  // seconds
    std::string mFont;
};

class TUIRegenerateButton2Info : public TUIMyButton {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mOffX = 0;
    int32_t mOffY = 0;
    // Both come from "time1"; only their defaults differ.
    float mTime1 = 5.0f;
    float mTime2 = 30.0f;
};

// Its button part makes a plain button in a classic window; the six extra
// pictures are for the code that draws the recharge.
class TRegenerateVideoButton2Info : public TUIMyButton {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mFillImage;
    std::string mTopImage;
    std::string mBackImage;
    std::string mOver2Image;
    std::string mOverImage;
    std::string mBlockedImage;
    int32_t mOver2X = 0;
    int32_t mOver2Y = 0;
    int32_t mOverX = 0;
    int32_t mOverY = 0;
    int32_t mTopX = 0;
    int32_t mTopY = 0;
    int32_t mBlockedX = 0;
    int32_t mBlockedY = 0;
    int32_t mBackX = 0;
    int32_t mBackY = 0;
    float mFillAlpha = 1.0f;
};

class TUILockInterfButton : public TUIMyButton {
public:
    void ReadAttributes(const TiXmlElement* element) override;
};

// The board's recharging hint and shuffle buttons, filled in code.
class TRegenerateButtonOV2Info : public TUIMyButton {
public:
    std::string mReadySound;      // played when the button is full again
    float mRechargeSeconds = 0.0f; // a full recharge
};

// One "arrow" child of a tutorial.
struct TUITutorialArrow {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = -1; // 0 after reading when missing
    int32_t cy = -1;
    int32_t a = 0;
    float scale = 1.0f;
    float scaleMin = -1.0f;
    float scaleMax = -1.0f;
    float scaleTime = 0.2f; // seconds
    float alphaMin = -1.0f;
    float alphaMax = -1.0f;
    float alphaTime = 0.2f; // seconds
    std::string image;

    void Read(const TiXmlElement* element);
};

class TUITutorial : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mStateStr;
    std::string mText1;
    std::string mText2;
    bool mClickToContinue = true;
    bool mShowSkipButton = true;
    bool mFinalize = false;
    bool mHideFast = false;
    bool mScale = false;
    std::vector<TUITutorialArrow> mArrows; // in document order
};

// Reads only its own attributes: the base box's (position, id, style, ...)
// keep their defaults.
class TUITutorialWindow : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mX1 = 0;
    int32_t mY1 = 0;
    // Both sizes come from "w2" and "h2".
    int32_t mW1 = 0;
    int32_t mH1 = 0;
    int32_t mX2 = 0;
    int32_t mY2 = 0;
    int32_t mW2 = 0;
    int32_t mH2 = 0;
    std::string mFont;
    int32_t mFontSize1 = 0;
    int32_t mFontSize2 = 0;
};
