// The main window's fields as its accessible interfaces read them.
#pragma once

#include <memory>

#include "WindowReader.h"

class TForm1;

std::unique_ptr<WindowReader> MakeForm1Reader(TForm1& form);
