<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>JournalView</name>
    <message>
        <source>Journal View</source>
        <translation>日志查看</translation>
    </message>
</context>
<context>
    <name>KvJournalView</name>
    <message>
        <source>Journal View</source>
        <translation>日志查看</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
</context>
</TS>
