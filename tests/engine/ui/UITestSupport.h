#pragma once
// Ui files parsed from text for the description tests, and the log read back.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/ui/UIInfoHolder.h"
#include "UserDataFixture.h"

namespace uitest {

// Loads a ui file given as text into holder; false when it does not parse.
inline bool LoadText(TUIInfoHolder& holder, const std::string& text)
{
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error())
        return false;
    holder.Load(doc.RootElement());
    return true;
}

// A fresh log per test, read back whole.
class LogFixture : public UserDataFixture {
protected:
    void TearDown() override
    {
        InterfaceInfo.Clear();
        UserDataFixture::TearDown();
    }
    static std::string Log() { return ReadLog(); }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

} // namespace uitest
