/*
 * Bilingual texts of the link's search, connect and communication messages. Each pairs an English
 * text with a Chinese one, and callers pick one through in(chinese), as the tool bar's keep-alive
 * warning does.
 */
#pragma once

#include "common/bilingualtext.h"

// Texts of the link's dialogs and messages.
using LinkText = BilingualText;

namespace LinkTexts {

inline constexpr LinkText kSearchTitle{"Search Device", "搜索设备"};
inline constexpr LinkText kNoPort{
    "No communication port had been find.",
    "通讯端口未找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查是否有程序占用通讯端口。"};
inline constexpr LinkText kNoDevice{
    "No device had been find.",
    "设备没有找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查设备是否正常上电初始化完成。"};
inline constexpr LinkText kWrongModel{"Software version is error.", "软件版本不对，请选择相对应的软件."};
inline constexpr LinkText kDataErrorTitle{"Online", "连机"};
inline constexpr LinkText kDataError{"Data is error.", "读取参数出错."};
// Title and text of the warning after five unanswered keep-alives.
inline constexpr LinkText kCommErrorTitle{"Communication error", "通讯出错"};
inline constexpr LinkText kCommError{"communication error.",
                                     "通讯出错，请检查：通讯线是否连接好，机器正常工作。"};

} // namespace LinkTexts
