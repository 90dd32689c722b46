<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvEditWidget</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Edit FB</source>
        <translation>编辑初至</translation>
    </message>
    <message>
        <source>Save FB</source>
        <translation>保存初至</translation>
    </message>
    <message>
        <source>Save FB As...</source>
        <translation>初至另存为...</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>可编辑</translation>
    </message>
    <message>
        <source>&amp;FB File Browser</source>
        <translation>初至文件浏览(&amp;F)</translation>
    </message>
    <message>
        <source>FB ScatterView</source>
        <translation>初至散点图</translation>
    </message>
    <message>
        <source>Merge FB by Offset</source>
        <translation>按偏移距合并初至</translation>
    </message>
    <message>
        <source>Batch Merge FB by Offset</source>
        <translation>按偏移距批量合并初至</translation>
    </message>
    <message>
        <source>Pick FB</source>
        <translation>拾取初至</translation>
    </message>
    <message>
        <source>Batch Pick</source>
        <translation>批量拾取</translation>
    </message>
    <message>
        <source>View SEGY</source>
        <translation>查看SEGY</translation>
    </message>
    <message>
        <source>Seis Summary</source>
        <translation>SEGY概要</translation>
    </message>
    <message>
        <source>Export SEGY</source>
        <translation>导出SEGY</translation>
    </message>
    <message>
        <source>Read FB From Header</source>
        <translation>从道头读取初至</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>文件另存为</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
是否替换？</translation>
    </message>
</context>
</TS>
