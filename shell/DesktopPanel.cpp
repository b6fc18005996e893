/*
 * Registers the panel as a component; the body is empty because it binds no handlers.
 */
#include "shell/DesktopPanel.h"

#include "platform/resources/Template.h"

REGISTER_COMPONENT(DesktopPanel, DesktopPanel) {}
