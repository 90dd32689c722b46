<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvAbstractViewController</name>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
    </message>
</context>
<context>
    <name>KvMultiPlaneViewController</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Parallel View</source>
        <translation>并行视图</translation>
    </message>
</context>
<context>
    <name>KvViewProperties</name>
    <message>
        <source>The view %1 did not take its %2.</source>
        <translation>视图 %1 未接受其 %2。</translation>
    </message>
</context>
<context>
    <name>KvViewSnapshot</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg)</source>
        <translation>图像 (*.png *.jpg)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Unable to save the image %1.</source>
        <translation>无法保存图像 %1。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ffid: </source>
        <translation>野外文件号: </translation>
    </message>
    <message>
        <source>channel: </source>
        <translation>道号: </translation>
    </message>
    <message>
        <source>offset: </source>
        <translation>偏移距: </translation>
    </message>
    <message>
        <source>source_elevation: </source>
        <translation>炮点高程: </translation>
    </message>
    <message>
        <source>group_elevation: </source>
        <translation>检波点高程: </translation>
    </message>
    <message>
        <source>group_line: </source>
        <translation>检波线号: </translation>
    </message>
    <message>
        <source>group_station: </source>
        <translation>检波点号: </translation>
    </message>
    <message>
        <source>time(ms): </source>
        <translation>时间(ms): </translation>
    </message>
</context>
</TS>
