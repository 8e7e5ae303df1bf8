#pragma once
// Shared set-up for the fuzz targets: a private user folder, headless SDL,
// and fuzz input handed to readers as a file where they read files.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/File.h"
#include "engine/core/Platform.h"
#include "engine/core/Xml.h"
#include "engine/objects/ObjectTypes.h"

inline void FuzzInitOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Checksummed loads take any body, so the fuzzer reaches the readers behind them.
    TBufferBin::SetChecksumsChecked(false);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    char pattern[] = "/tmp/om-fuzz-XXXXXX";
    if (const char* home = mkdtemp(pattern))
        setenv("XDG_DATA_HOME", home, 1);
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    RegisterObjectTypes();
}

// Writes the input to "user:<name>" and returns that logical path.
inline std::string FuzzInputAsUserFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = std::string("user:") + name;
    // A plain write: the atomic one syncs to disk and would slow the fuzzer a hundredfold.
    TFile file;
    if (file.Open(path, true))
        file.Write(data, size);
    return path;
}

// The input read as an XML file of scene objects: the root when it is an
// "object" element, then its "object" children. The document holds them.
inline std::vector<TiXmlElement*> FuzzObjectElements(const char* name, const uint8_t* data, size_t size,
                                                     std::unique_ptr<TiXmlDocument>& holder)
{
    FuzzInitOnce();
    TiXmlDocument* doc = nullptr;
    TiXmlElement* root = XmlOpenDocument(FuzzInputAsUserFile(name, data, size), doc);
    holder.reset(doc);
    std::vector<TiXmlElement*> elements;
    if (root) {
        if (root->ValueStr() == "object")
            elements.push_back(root);
        XmlGetChildren(root, "object", elements);
    }
    return elements;
}
