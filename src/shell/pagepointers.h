#pragma once

// Pages that other pages and the tool bar reach directly. Start-up sets each
// once from the page host's form; they are never changed afterwards.

class CWidgetGraph;
class FormChTool;
class FormDeviceSetup;
class FormMike;
class FormMikeParams;
class FormProg;
class FormSubVol;
class FormSystemSetup;

extern CWidgetGraph* g_pWidgetCurve;
extern FormSubVol* g_pFormSubVol;
extern FormMike* g_pFormMike;
extern FormChTool* g_pFormChTool;
extern FormDeviceSetup* g_pFormDeviceSetup;
extern FormMikeParams* g_pFormMikeParams;
extern FormSystemSetup* g_pFormSystemSetup;
extern FormProg* g_pFormProg;
