// A device source that reaches the shell through the include path.
#include <shell/mainwindow.h>
