<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvSegyHeaderDlg</name>
    <message>
        <source>Browse SEGY Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
    <message>
        <source>Number of Shots:</source>
        <translation>炮数：</translation>
    </message>
    <message>
        <source>Number of Traces:</source>
        <translation>道数：</translation>
    </message>
    <message>
        <source>Average Number of Traces per Shot:</source>
        <translation>平均每炮道数：</translation>
    </message>
    <message>
        <source>Sample Interval:</source>
        <translation>采样间隔：</translation>
    </message>
    <message>
        <source>Trace Length:</source>
        <translation>道长：</translation>
    </message>
    <message>
        <source>Data Sample Format:</source>
        <translation>数据采样格式：</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>Items to Display</source>
        <translation>显示项目</translation>
    </message>
    <message>
        <source>Customized Header1</source>
        <translation>自定义道头1</translation>
    </message>
    <message>
        <source>Customized Header2</source>
        <translation>自定义道头2</translation>
    </message>
    <message>
        <source>Starting Trace No.</source>
        <translation>起始道号</translation>
    </message>
    <message>
        <source>Number of Traces to Display</source>
        <translation>显示道数</translation>
    </message>
    <message>
        <source>Get FFID</source>
        <translation>输入野外文件号</translation>
    </message>
    <message>
        <source>Input FFID ( %1 - %2 ):</source>
        <translation>输入野外文件号（%1 - %2）：</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cannot found ffid: %1, scroll to %2.</source>
        <translation>找不到野外文件号：%1，转到 %2。</translation>
    </message>
</context>
<context>
    <name>KvSegyHeaderDlgPrivate</name>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>%1 μs</source>
        <translation>%1 微秒</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>%L1 KB</source>
        <translation>%L1 KB</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>SEGY File:</source>
        <translation>SEGY文件：</translation>
    </message>
    <message>
        <source>SEGY Files (*.sgy *.segy)</source>
        <translation>SEGY文件 (*.sgy *.segy)</translation>
    </message>
    <message>
        <source>trace_no</source>
        <translation>道序号</translation>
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
        <source>cust.header1</source>
        <translation>自定义道头1</translation>
    </message>
    <message>
        <source>cust.header2</source>
        <translation>自定义道头2</translation>
    </message>
</context>
</TS>
