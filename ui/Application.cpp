#include "ui/Application.h"

Application::Application() : searchThread(*this) {}

Application::~Application() = default;
