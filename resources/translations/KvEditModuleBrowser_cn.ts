<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvFBFileBrowser</name>
    <message>
        <source>FB File Browser</source>
        <translation>初至文件浏览器</translation>
    </message>
    <message>
        <source>FB File:</source>
        <translation>初至文件：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Start FB No.</source>
        <translation>起始初至编号</translation>
    </message>
    <message>
        <source>Number to Display</source>
        <translation>显示数目</translation>
    </message>
    <message>
        <source>Items to Display</source>
        <translation>显示项目</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>Select FirstBreak File.</source>
        <translation>选择初至文件。</translation>
    </message>
    <message>
        <source>(Total: %1)</source>
        <translation>（共 %1）</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>FB_no</source>
        <translation>初至编号</translation>
    </message>
    <message>
        <source>ffid</source>
        <translation>野外文件号</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>道号</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>炮检距</translation>
    </message>
    <message>
        <source>FB</source>
        <translation>初至</translation>
    </message>
    <message>
        <source>g_elev</source>
        <translation>检波点高程</translation>
    </message>
    <message>
        <source>s_elev</source>
        <translation>炮点高程</translation>
    </message>
    <message>
        <source>s_depth</source>
        <translation>炮点井深</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>炮点X</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>炮点Y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>检波点X</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>检波点Y</translation>
    </message>
    <message>
        <source>s_line</source>
        <translation>炮线号</translation>
    </message>
    <message>
        <source>s_stat</source>
        <translation>炮点桩号</translation>
    </message>
    <message>
        <source>g_line</source>
        <translation>检波线号</translation>
    </message>
    <message>
        <source>g_stat</source>
        <translation>检波点桩号</translation>
    </message>
    <message>
        <source>trace_no</source>
        <translation>道序号</translation>
    </message>
</context>
</TS>
