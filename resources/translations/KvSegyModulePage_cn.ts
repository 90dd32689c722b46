<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvSegyWidget</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>SE&amp;GY</source>
        <translation>SE&amp;GY</translation>
    </message>
    <message>
        <source>Define Trace Header</source>
        <translation>定义道头</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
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
        <source>Browse SEGY Header</source>
        <translation>浏览SEGY道头</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>SEGY files (*.sgy *.segy *.SGY *.SEGY)</source>
        <translation>SEGY文件 (*.sgy *.segy *.SGY *.SEGY)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The SEGY file has been opened!</source>
        <translation>该SEGY文件已被打开！</translation>
    </message>
    <message>
        <source>information</source>
        <translation>信息</translation>
    </message>
</context>
</TS>
