#pragma once
// A screen's control by name in its ui file, as the class the screen needs;
// null when the file lacks it or made it as another class.
#include <string>

#include "engine/ui/Window.h"

template <class T>
T* FindControl(const TMyWindow* window, const std::string& name)
{
    return dynamic_cast<T*>(window->FindChild(name));
}
