/*
 * Defines the shared page pointers, all null until start-up sets them, so users such as the lock
 * button test them first.
 */
#include "shell/pagepointers.h"

CWidgetGraph* g_pWidgetCurve = nullptr;
FormSubVol* g_pFormSubVol = nullptr;
FormMike* g_pFormMike = nullptr;
FormChTool* g_pFormChTool = nullptr;
FormDeviceSetup* g_pFormDeviceSetup = nullptr;
FormMikeParams* g_pFormMikeParams = nullptr;
FormSystemSetup* g_pFormSystemSetup = nullptr;
FormProg* g_pFormProg = nullptr;
