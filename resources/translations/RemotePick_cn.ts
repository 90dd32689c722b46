<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Loading</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>remote pick loading...</source>
        <translation>远程拾取加载中...</translation>
    </message>
</context>
<context>
    <name>RemotePick</name>
    <message>
        <source>Remote Pick</source>
        <translation>远程拾取</translation>
    </message>
</context>
</TS>
