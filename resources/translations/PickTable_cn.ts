<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>PickTable</name>
    <message>
        <source>Pick Table</source>
        <translation>拾取表</translation>
    </message>
</context>
<context>
    <name>PickTableDialog</name>
    <message>
        <source>Pick Table</source>
        <translation>拾取表</translation>
    </message>
    <message>
        <source>FB file:</source>
        <translation>初至文件：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Fast forward/backward step:</source>
        <translation>快进/快退步长：</translation>
    </message>
    <message>
        <source>( shots )</source>
        <translation>( 炮 )</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error: fail to open the FB file!</source>
        <translation>错误：无法打开初至文件！</translation>
    </message>
    <message>
        <source>Warning: the FB file is incomplete!</source>
        <translation>警告：初至文件不完整！</translation>
    </message>
    <message>
        <source>Extracting Shot Index......</source>
        <translation>正在提取炮索引......</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>fbTableDialog</name>
    <message>
        <source>Pick Table</source>
        <translation>拾取表</translation>
    </message>
    <message>
        <source>FB File:</source>
        <translation>初至文件：</translation>
    </message>
    <message>
        <source>Number of sources:</source>
        <translation>炮数：</translation>
    </message>
    <message>
        <source>Number of FBs:</source>
        <translation>初至数：</translation>
    </message>
    <message>
        <source>Offset range:</source>
        <translation>偏移距范围：</translation>
    </message>
    <message>
        <source>Polarity:</source>
        <translation>极性：</translation>
    </message>
    <message>
        <source>to start shot</source>
        <translation>到第一炮</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>fast backward</source>
        <translation>快退</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>backward</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>to specified shot</source>
        <translation>到指定炮</translation>
    </message>
    <message>
        <source>forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>fast forward</source>
        <translation>快进</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>to end shot</source>
        <translation>到最后一炮</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>fb_no</source>
        <translation>初至号</translation>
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
        <source>fb_time</source>
        <translation>初至时间</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>偏移距</translation>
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
        <source>positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负</translation>
    </message>
    <message>
        <source>Forward %1 shots</source>
        <translation>前进 %1 炮</translation>
    </message>
    <message>
        <source>Backward %1 shots</source>
        <translation>后退 %1 炮</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>FFID %1 holds %L2 records, more than the table can show (%L3): its records are not shown.</source>
        <translation>FFID %1 有 %L2 条记录，超过表格可显示的数量（%L3）：不显示其记录。</translation>
    </message>
</context>
</TS>
