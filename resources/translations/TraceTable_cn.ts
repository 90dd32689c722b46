<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ShowHeaderTable</name>
    <message>
        <source>Browse SEGY Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
    <message>
        <source>SEGY File:</source>
        <translation>SEGY文件：</translation>
    </message>
    <message>
        <source>Number of shots: </source>
        <translation>炮数： </translation>
    </message>
    <message>
        <source>FFID:</source>
        <translation>野外文件号：</translation>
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
        <source>ffid</source>
        <translation>野外文件号</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>道号</translation>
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
        <source>byte</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>FFID: </source>
        <translation>野外文件号： </translation>
    </message>
    <message>
        <source>( %1 traces )</source>
        <translation>( %1 道 )</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot open file: %1</source>
        <translation>无法打开文件：%1</translation>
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
        <source>FFID %1 holds %L2 traces, more than the table can show (%L3): its traces are not shown.</source>
        <translation>FFID %1 有 %L2 道，超过表格可显示的数量（%L3）：不显示其道。</translation>
    </message>
</context>
<context>
    <name>TraceTable</name>
    <message>
        <source>Browse SEGY Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
</context>
<context>
    <name>TraceTableDialog</name>
    <message>
        <source>Browse Segy Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
    <message>
        <source>SEGY file:</source>
        <translation>SEGY文件：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Custom header1:</source>
        <translation>自定义道头1：</translation>
    </message>
    <message>
        <source>position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>字节数</translation>
    </message>
    <message>
        <source>Custom header2:</source>
        <translation>自定义道头2：</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误：文件中没有可读的道：%1</translation>
    </message>
    <message>
        <source>Create SEGY Index......</source>
        <translation>正在创建SEGY索引......</translation>
    </message>
    <message>
        <source>Browse SEGY Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Extracting Shot Index......</source>
        <translation>正在提取炮索引......</translation>
    </message>
    <message>
        <source>Error: can not open file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
</TS>
