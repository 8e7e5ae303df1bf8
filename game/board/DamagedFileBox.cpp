/*
 * Swaps only the first "%s" in the term's text for the file's resolved path, leaving a text
 * without one as it is. It logs the file and shows the text in an OK box; the result is whatever
 * AddWindowIfUsable returns for that box.
 */
#include "game/board/DamagedFileBox.h"

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Termins.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"

bool TellDamagedGameFile(const std::string& textKey, const std::string& file)
{
    std::string text = GetTermins()->GetUtf8Text(textKey);
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, ResolveLogicalPath(file));
    TLogger::Log("the player is told that %s is damaged", file.c_str());
    auto* box = new TMessageBoxOkWindow(nullptr, "GameFileDamaged", "", -1);
    if (TSimpleTextImage* message = box->GetMessage())
        message->SetTextUtf8(text);
    return AddWindowIfUsable(box, {"ok"});
}
