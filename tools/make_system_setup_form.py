#!/usr/bin/env python3
"""Writes src/setup/formsystemsetup.ui, the form of the system setup page.

The page holds 151 hexadecimal code boxes, most of them in regular rows and
columns; writing them by hand invites slips, so the form is generated from
the tables below. Run from the repository root:

    python3 tools/make_system_setup_form.py
"""

import os
from xml.sax.saxutils import escape

HEX_W, HEX_H = 21, 16
GREY_TEXT = "color: rgb(176, 176, 176);"


class Node:
    def __init__(self, cls, name, rect=None, text=None, title=None, font=None, props=None):
        self.cls = cls
        self.name = name
        self.rect = rect
        self.text = text
        self.title = title
        self.font = font
        self.props = props or []
        self.children = []
        self.tab_title = None

    def add(self, node):
        self.children.append(node)
        return node


def string(value):
    return "<string>%s</string>" % escape(value).replace("\n", "&#10;")


def write_node(out, node, depth):
    pad = " " * depth
    out.append('%s<widget class="%s" name="%s">' % (pad, node.cls, node.name))
    inner = pad + " "
    if node.tab_title is not None:
        out.append('%s<attribute name="title">%s</attribute>' % (inner, string(node.tab_title)))
    if node.rect:
        x, y, w, h = node.rect
        out.append("%s<property name=\"geometry\"><rect><x>%d</x><y>%d</y><width>%d</width>"
                   "<height>%d</height></rect></property>" % (inner, x, y, w, h))
    if node.font:
        out.append('%s<property name="font"><font><pointsize>%d</pointsize></font></property>'
                   % (inner, node.font))
    for key, value in node.props:
        out.append('%s<property name="%s">%s</property>' % (inner, key, value))
    if node.title is not None:
        out.append('%s<property name="title">%s</property>' % (inner, string(node.title)))
    if node.text is not None:
        out.append('%s<property name="text">%s</property>' % (inner, string(node.text)))
    for child in node.children:
        write_node(out, child, depth + 1)
    out.append("%s</widget>" % pad)


def label(name, text, rect, font=None, props=None):
    return Node("QLabel", name, rect, text=text, font=font, props=props)


def hexbox(name, x, y, value=80):
    return Node("CHEXSpinBox", name, (x, y, HEX_W, HEX_H),
                props=[("buttonSymbols", "<enum>QAbstractSpinBox::NoButtons</enum>"),
                       ("value", "<number>%d</number>" % value)])


def button(name, text, rect, style=None):
    props = [("styleSheet", string(style))] if style else []
    return Node("QPushButton", name, rect, text=text, props=props)


def check(name, text, rect, checked=False):
    props = [("checked", "<bool>true</bool>")] if checked else []
    return Node("QCheckBox", name, rect, text=text, props=props)


def radio(name, text, rect, checked=False):
    props = [("checked", "<bool>true</bool>")] if checked else []
    return Node("QRadioButton", name, rect, text=text, props=props)


def group(name, rect, title=""):
    return Node("QGroupBox", name, rect, title=title)


def label_box_rows(parent, rows):
    for name, text, rect, box, bx, by, *font in rows:
        parent.add(label(name, text, rect, font=font[0] if font else None))
        parent.add(hexbox(box, bx, by))


def numbered_columns(parent, heads, texts, head_w, head_h, head_xs, head_ys, boxes, box_xs, box_ys):
    for i, (name, text) in enumerate(zip(heads, texts)):
        parent.add(label(name, text, (head_xs[i], head_ys[i], head_w, head_h)))
    for i, name in enumerate(boxes):
        parent.add(hexbox(name, box_xs[i], box_ys[i]))


def serial_tab():
    tab = Node("QWidget", "tab_2")
    tab.tab_title = "扩展串口通讯协议"
    tab.add(label("label_32", "协议格式:38.4K波特率,起始位+8bit数据+停止位", (10, 8, 461, 16)))
    tab.add(label("label_33", "发送:3个起始字节\n    +命令码\n    +3个结束字节,\n反馈:1个字节",
                  (10, 30, 221, 61), props=[("textFormat", "<enum>Qt::PlainText</enum>")]))
    commands = tab.add(group("groupBox_4", (250, 40, 591, 221)))
    tab.add(label("label_105", "主机：", (7, 100, 61, 16), font=12))
    tab.add(label("label_231", "发送命令码", (79, 102, 91, 16)))
    tab.add(label("label_229", "三个起始字节", (40, 147, 91, 20)))
    tab.add(label("label_230", "三个结束字节", (165, 146, 91, 20)))
    for i, x in enumerate((46, 69, 93)):
        tab.add(hexbox("spinbox_st%d" % (i + 1), x, 165))
    tab.add(label("label_107", "发送", (13, 167, 31, 16)))
    tab.add(label("label_232", "+", (122, 166, 16, 16), font=12))
    tab.add(Node("QLineEdit", "comm_edit", (135, 167, 21, 16),
                 props=[("styleSheet", string("background-color: rgb(193, 193, 193);"))]))
    tab.add(label("label_233", "+", (165, 167, 16, 16), font=12))
    for i, x in enumerate((178, 201, 225)):
        tab.add(hexbox("spinbox_en%d" % (i + 1), x, 167))
    tab.add(label("label_108", "-" * 14 + ">", (143, 186, 131, 16)))
    tab.add(label("label_106", "从机：", (10, 198, 61, 20), font=12))
    tab.add(label("label_219", "返回", (77, 203, 81, 16)))
    tab.add(label("label_109", "<" + "-" * 13, (30, 226, 56, 20)))
    tab.add(hexbox("spinbox_return", 90, 226))
    tab.add(button("btn_open_rs232", "装载配置文件", (180, 260, 98, 24)))
    tab.add(button("btn_save_rs232", "存储配置文件", (280, 260, 98, 24)))
    tab.add(button("btn_down_rs232", "更新编码", (380, 260, 98, 24)))
    tab.add(Node("QWidget", "widget", (110, 400, 5, 28),
                 props=[("styleSheet", string("background-color: rgb(0, 0, 0);"))]))
    tab.add(button("btn_read_rs232", "Read", (484, 400, 40, 20)))

    label_box_rows(commands, [
        ("label_160", "音乐音量+", (4, 11, 72, 16), "spinbox_music_a_2", 72, 9),
        ("label_161", "音乐音量-", (4, 28, 72, 16), "spinbox_music_d_2", 72, 28),
        ("label_162", "话筒音量+", (96, 11, 72, 16), "spinbox_mic_a_2", 171, 11),
        ("label_163", "话筒音量-", (96, 28, 72, 16), "spinbox_mic_d_2", 171, 28),
        ("label_164", "效果音量+", (196, 11, 71, 20), "spinbox_effect_a_2", 270, 10),
        ("label_165", "效果音量-", (196, 28, 71, 16), "spinbox_effect_d_2", 270, 28),
        ("label_166", "超低音音量+", (4, 46, 72, 16), "spinbox_sub_a_2", 73, 46),
        ("label_167", "超低音音量-", (4, 62, 72, 16), "spinbox_sub_d_2", 73, 62),
        ("label_168", "中置音量+", (96, 46, 72, 16), "spinbox_cent_a_2", 171, 46),
        ("label_170", "中置音量-", (96, 62, 72, 16), "spinbox_cent_d_2", 171, 62),
        ("label_225", "BGM", (208, 49, 41, 16), "spinbox_bgm_2", 271, 47),
        ("label_226", "DVD", (209, 67, 41, 16), "spinbox_dvd_2", 272, 65),
        ("label_223", "反馈抑制", (6, 81, 61, 16), "spinbox_fbe_2", 73, 81),
        ("label_227", "AUX", (96, 82, 72, 16), "spinbox_aux_2", 170, 81),
        ("label_173", "升调", (9, 101, 60, 16), "spinbox_pitch_a_2", 72, 101),
        ("label_174", "降调", (96, 102, 72, 16), "spinbox_pitch_d_2", 170, 99),
    ])

    commands.add(label("label_193", "用户程式", (295, 20, 51, 16)))
    numbered_columns(commands, ["label_194"] + ["label_%d" % n for n in range(196, 205)],
                     [str(n) for n in range(1, 11)], 16, 12,
                     [351 + 20 * k for k in range(10)], [6] * 10,
                     ["spinbox_u%d_2" % n for n in range(1, 11)],
                     [349, 366, 384, 404, 424, 444, 464, 484, 504, 524], [20] * 10)
    commands.add(label("label_195", "预置效果", (301, 58, 51, 16)))
    numbered_columns(commands, ["label_%d" % n for n in range(205, 210)],
                     [str(n) for n in range(1, 6)], 16, 16,
                     [358, 379, 400, 420, 440], [42] * 5,
                     ["spinbox_p%d_2" % n for n in range(1, 6)],
                     [352, 372, 392, 412, 432], [57, 57, 57, 56, 56])

    steps = ["b7", "b6", "b5", "b4", "b3", "b2", "b1"]
    numbered_columns(commands,
                     ["label_%d" % n for n in range(178, 193)],
                     steps + ["0"] + ["#%d" % n for n in range(1, 8)], HEX_W, HEX_H,
                     [206 + 20 * k for k in range(7)] + [347] + [367 + 20 * k for k in range(7)],
                     [84] * 7 + [86] + [83] * 7,
                     ["spinbox_pitch_%s_2" % s for s in steps] + ["spinbox_pitch_p_2"]
                     + ["spinbox_pitch_p%d_2" % n for n in range(1, 8)],
                     [199 + 20 * k for k in range(8)] + [360 + 20 * k for k in range(7)],
                     [101] * 8 + [100] * 7)

    grid = [
        [("label_mic1_a", "话筒1音量+", "spinBox_mic1_a"), ("label_mic2_a", "话筒2音量+", "spinBox_mic2_a"),
         ("label_mic3_a", "话筒3音量+", "spinBox_mic3_a"), ("label_mic4_a", "话筒4音量+", "spinBox_mic4_a"),
         ("label_mic5_a", "话筒5音量+", "spinBox_mic5_a"), ("label_echo_a", "回声音量+", "spinBox_echo_vol_a")],
        [("label_mic1_b", "话筒1音量-", "spinBox_mic1_b"), ("label_mic2_b", "话筒2音量-", "spinBox_mic2_b"),
         ("label_mic3_b", "话筒3音量-", "spinBox_mic3_b"), ("label_mic4_b", "话筒4音量-", "spinBox_mic4_b"),
         ("label_mic5_b", "话筒5音量-", "spinBox_mic5_b"), ("label_echo_b", "回声音量-", "spinBox_echo_vol_b")],
        [("label_rev_a", "混响音量+", "spinBox_rev_vol_a"),
         ("label_mustervol_a", "主音量+", "spinBox_muster_vol_a"),
         ("label_maindelayL_a", "主左延时+", "spinBox_main_delayL_a"),
         ("label_maindelayR_a", "主右延时+", "spinBox_main_delayR_a"),
         ("label_centdelay_a", "中置延时+", "spinBox_cent_delay_a"),
         ("label_subdelay_a", "超低延时+", "spinBox_sub_delay_a")],
        [("label_rev_b", "混响音量-", "spinBox_rev_vol_b"),
         ("label_mustervol_b", "主音量-", "spinBox_muster_vol_b"),
         ("label_maindelayL_b", "主左延时-", "spinBox_main_delayL_b"),
         ("label_maindelayR_b", "主右延时-", "spinBox_main_delayR_b"),
         ("label_centdelay_b", "中置延时-", "spinBox_cent_delay_b"),
         ("label_subdelay_b", "超低延时-", "spinBox_sub_delay_b")],
        [("label_record_left_a", "录音音量左+", "spinBox_record_left_a"),
         ("label_record_left_b", "录音音量左-", "spinBox_record_left_b"),
         ("label_record_right_a", "录音音量右+", "spinBox_record_right_a"),
         ("label_record_right_b", "录音音量右-", "spinBox_record_right_b")],
    ]
    label_xs = [4, 96, 196, 296, 400, 500]
    box_xs = [72, 170, 272, 370, 472, 565]
    for row, cells in enumerate(grid):
        y = 120 + 20 * row
        for column, (name, text, box) in enumerate(cells):
            commands.add(label(name, text, (label_xs[column], y, 71, 16)))
            commands.add(hexbox(box, box_xs[column], y))
    return tab


def remote_tab():
    tab = Node("QWidget", "tab")
    tab.tab_title = "红外遥控编码"
    tab.add(label("label", "编码协议：根据标准红外遥控编码", (265, 16, 381, 20)))
    tab.add(label("label_2", "用户码", (261, 41, 101, 20)))
    tab.add(hexbox("spinbox_IR1", 369, 40, value=82))
    tab.add(label("label_3", "用户码反码", (261, 63, 101, 16)))
    tab.add(hexbox("spinbox_des_user", 369, 61))
    keys = tab.add(group("groupBox_3", (120, 90, 631, 151)))
    tab.add(button("btn_fileopen", "装载配置文件", (224, 260, 98, 24)))
    tab.add(button("btn_filesave", "存储配置文件", (328, 260, 98, 24)))
    tab.add(button("btn_down", "更新编码", (432, 260, 98, 24)))
    tab.add(button("btn_read", "读", (457, 400, 40, 20)))

    label_box_rows(keys, [
        ("label_160a", "音乐音量+", (12, 12, 72, 16), "spinbox_IR2", 89, 10),
        ("label_161a", "音乐音量-", (12, 29, 72, 16), "spinbox_IR3", 89, 29),
        ("label_162a", "话筒音量+", (115, 12, 81, 16), "spinbox_IR4", 200, 12),
        ("label_163a", "话筒音量-", (115, 29, 81, 16), "spinbox_IR5", 200, 29),
        ("label_164a", "效果音量+", (220, 11, 71, 20), "spinbox_IR6", 290, 11),
        ("label_165a", "效果音量-", (220, 29, 71, 20), "spinbox_IR7", 290, 29),
        ("label_166a", "超低音音量+", (12, 47, 72, 16), "spinbox_IR8", 90, 47),
        ("label_167a", "超低音音量-", (12, 63, 72, 16), "spinbox_IR9", 90, 63),
        ("label_168a", "中置音量+", (115, 47, 81, 16), "spinbox_IR10", 200, 47),
        ("label_170a", "中置音量-", (115, 65, 81, 16), "spinbox_IR11", 200, 63),
        ("label_220a", "平衡+", (12, 85, 72, 16), "spinbox_IR12", 89, 83),
        ("label_221a", "平衡-", (12, 102, 72, 16), "spinbox_IR13", 89, 102),
        ("label_223a", "反馈抑制", (115, 103, 72, 16), "spinbox_IR14", 200, 102),
        ("label_172a", "预置/用户", (115, 83, 81, 16), "spinbox_IR15", 200, 83),
        ("label_173a", "升调", (5, 121, 81, 20), "spinbox_IR16", 90, 122, 9),
        ("label_174a", "降调", (118, 121, 71, 16), "spinbox_IR17", 200, 121, 9),
        ("label_215", "BGM", (230, 46, 51, 16), "spinbox_IR18", 290, 45),
        ("label_216", "DVD", (230, 66, 51, 16), "spinbox_IR19", 290, 62),
        ("label_217", "AUX", (227, 83, 41, 16), "spinbox_IR20", 290, 80),
        ("label_175a", "0/30", (320, 82, 61, 20), "spinbox_IR21", 408, 82),
        ("label_177a", "10+", (430, 82, 61, 16), "spinbox_IR22", 495, 82),
        ("label_176a", "20+", (519, 82, 61, 16), "spinbox_IR23", 582, 82),
    ])

    keys.add(label("label_193a", "用户程式", (310, 15, 61, 21)))
    numbered_columns(keys, ["label_144"] + ["label_%d" % n for n in range(146, 155)],
                     [str(n) for n in range(1, 11)], 18, 12,
                     [416 + 20 * k for k in range(10)], [7] * 10,
                     ["spinbox_IR%d" % n for n in range(39, 49)],
                     [414, 431, 449, 469, 489, 509, 529, 549, 569, 589], [18] * 10)
    keys.add(label("label_195a", "预置效果", (310, 50, 61, 20)))
    numbered_columns(keys, ["label_%d" % n for n in range(155, 160)],
                     [str(n) for n in range(1, 6)], 16, 16,
                     [417, 438, 459, 479, 499], [36] * 5,
                     ["spinbox_IR%d" % n for n in range(49, 54)],
                     [410, 431, 451, 471, 491], [50] * 5)
    numbered_columns(keys, ["label_%d" % n for n in range(128, 143)],
                     ["b7", "b6", "b5", "b4", "b3", "b2", "b1", "0"] + ["#%d" % n for n in range(1, 8)],
                     HEX_W, HEX_H,
                     [293 + 20 * k for k in range(7)] + [434] + [457 + 20 * k for k in range(7)],
                     [105] * 8 + [104] * 7,
                     ["spinbox_IR%d" % n for n in range(24, 39)],
                     [286 + 20 * k for k in range(8)] + [450 + 20 * k for k in range(7)],
                     [122] * 8 + [121] * 7)
    return tab


def lock_tab():
    tab = Node("QWidget", "tab_3")
    tab.tab_title = "Lock"
    lock = tab.add(Node("QWidget", "lockwidget", (0, 0, 851, 321)))
    password = lock.add(group("groupBox", (210, 10, 281, 80), "Lock"))
    password.add(label("label_4", "Password:", (20, 30, 131, 16)))
    password.add(Node("QLineEdit", "lineEdit", (157, 27, 113, 20), props=[("maxLength", "<number>4</number>")]))
    flags = lock.add(group("groupBox_2", (250, 90, 201, 111), "Lock flag"))
    flags.add(radio("radioButton", "Parameter+Program", (20, 30, 151, 17), checked=True))
    flags.add(radio("radioButton_2", "Parameter", (20, 60, 121, 17)))
    flags.add(radio("radioButton_3", "Program", (20, 90, 121, 17)))
    flags.add(check("checkBox_2", "话筒参数", (218, 11, 111, 17)))
    flags.add(check("checkBox_3", "效果参数", (219, 50, 111, 17)))
    flags.add(check("checkBox_4", "反馈抑制", (219, 70, 111, 17)))
    flags.add(check("checkBox_5", "程式", (219, 90, 111, 17)))
    flags.add(check("checkBox_11", "音乐参数", (280, 10, 121, 17)))
    flags.add(check("checkBox_12", "音乐变调", (280, 30, 121, 17)))
    flags.add(check("checkBox_15", "超低音参数", (390, 10, 121, 20)))
    flags.add(check("checkBox_17", "中置参数", (400, 40, 121, 17)))
    lock.add(group("groupBox_5", (250, 200, 201, 31))).add(radio("radioButton_4", "Input", (20, 10, 89, 16)))
    lock.add(group("groupBox_6", (250, 230, 201, 31))).add(radio("radioButton_5", "Music Pitch", (20, 10, 131, 16)))
    lock.add(button("btn_lock", "Lock", (250, 260, 96, 24)))
    lock.add(button("btn_unlock", "Unlock", (360, 260, 96, 24)))
    lock.add(button("btnclose_2", "", (850, 10, 27, 29), style=GREY_TEXT))
    return tab


def below_page(page):
    hidden = page.add(Node("QWidget", "widget_2", (130, 470, 441, 21)))
    for name, text, rect, box, bx, by in [
        ("label_169", "平衡+", (2, 14, 61, 20), "spinbox_surround_a_2", 60, 14),
        ("label_171", "平衡-", (2, 30, 61, 20), "spinbox_surround_d_2", 60, 30),
        ("label_169a", "平衡+", (114, 39, 61, 20), "spinbox_surround_a", 190, 40),
        ("label_171a", "平衡-", (114, 56, 61, 16), "spinbox_surround_d", 190, 56),
        ("label_220", "主音量+", (59, 22, 72, 12), "spinbox_master_a_2", 128, 20),
        ("label_221", "主音量-", (60, 42, 61, 16), "spinbox_master_d_2", 128, 39),
        ("label_172", "音乐静音", (154, 20, 51, 16), "spinbox_music_m_2", 220, 20),
        ("label_222", "主音量静音", (261, 2, 72, 16), "spinbox_master_m_2", 331, 2),
        ("label_222a", "主音量静音", (270, 50, 72, 16), "spinbox_master_m", 347, 50),
        ("label_175", "效果模式递增", (282, 1, 71, 16), "spinbox_prog_a_2", 360, 0),
        ("label_177", "效果模式复位", (283, 21, 71, 16), "spinbox_prog_p_2", 361, 19),
        ("label_176", "效果模式递减", (284, 40, 71, 16), "spinbox_prog_d_2", 362, 38),
        ("label_224", "KTV/CINEMA", (356, 3, 61, 16), "spinbox_ktv_2", 422, 3),
        ("label_224a", "KTV/CINEMA", (373, 51, 72, 16), "spinbox_ktv", 448, 51),
        ("label_228", "电源", (449, 4, 41, 16), "spinbox_power_2", 508, 1),
        ("label_228a", "电源", (473, 52, 72, 16), "spinbox_power", 548, 51),
    ]:
        hidden.add(label(name, text, rect))
        hidden.add(hexbox(box, bx, by))
    page.add(check("checkBox", "话筒音量", (60, 390, 121, 17)))
    page.add(check("checkBox_10", "音乐音量", (140, 390, 121, 17)))
    page.add(check("checkBox_14", "超低音音量", (220, 390, 151, 20)))
    page.add(check("checkBox_16", "中置音量", (400, 390, 121, 17)))
    page.add(check("checkBox_6", "效果音量", (520, 410, 111, 17)))


def build():
    page = Node("QWidget", "FormSystemSetup", (0, 0, 930, 366),
                props=[("windowTitle", string("Form"))])
    panel = page.add(Node("QWidget", "systemsetupwidget", (0, 0, 930, 370), font=10))
    tabs = panel.add(Node("QTabWidget", "setuptabWidget", (10, 21, 850, 341),
                          props=[("tabPosition", "<enum>QTabWidget::North</enum>"),
                                 ("tabShape", "<enum>QTabWidget::Triangular</enum>"),
                                 ("currentIndex", "<number>0</number>")]))
    tabs.add(serial_tab())
    tabs.add(remote_tab())
    tabs.add(lock_tab())
    panel.add(button("btnclose", "", (875, 12, 27, 29), style=GREY_TEXT))
    below_page(page)
    return page


def count(node, cls):
    return (node.cls == cls) + sum(count(child, cls) for child in node.children)


def main():
    page = build()
    boxes = count(page, "CHEXSpinBox")
    if boxes != 151:
        raise SystemExit("expected 151 code boxes, built %d" % boxes)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Generated by tools/make_system_setup_form.py; edit the script, not this file. -->',
           '<ui version="4.0">', " <class>FormSystemSetup</class>"]
    write_node(out, page, 1)
    out += [" <customwidgets>", "  <customwidget>", "   <class>CHEXSpinBox</class>",
            "   <extends>QSpinBox</extends>", "   <header>controls/spinboxes.h</header>",
            "  </customwidget>", " </customwidgets>", " <resources/>", " <connections/>", "</ui>"]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "src", "setup", "formsystemsetup.ui")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s (%d code boxes)" % (path, boxes))


if __name__ == "__main__":
    main()
