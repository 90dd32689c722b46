<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvPickModule</name>
    <message>
        <source>Pick</source>
        <translation>拾取</translation>
    </message>
</context>
<context>
    <name>KvPickWidget</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>&amp;Pick</source>
        <translation>拾取(&amp;P)</translation>
    </message>
</context>
</TS>
