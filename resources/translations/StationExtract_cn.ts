<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>StationExtract</name>
    <message>
        <source>Geometry From SEGY</source>
        <translation>从SEGY提取几何</translation>
    </message>
</context>
<context>
    <name>StationExtractDialog</name>
    <message>
        <source>Geometry from SEGY</source>
        <translation>从SEGY提取几何</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意：红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Output geometry name = SEGY name + &quot;.geo&quot;</source>
        <translation>输出几何文件名 = SEGY文件名 + &quot;.geo&quot;</translation>
    </message>
    <message>
        <source>Export geometry to text file.</source>
        <translation>同时导出几何文本文件。</translation>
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
        <source>SEGY Files</source>
        <translation>SEGY文件</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>排序列表</translation>
    </message>
</context>
<context>
    <name>StationExtractJob</name>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误：文件中没有可读取的道：%1</translation>
    </message>
    <message>
        <source>StationExtract: %1 ...</source>
        <translation>提取几何：%1 ...</translation>
    </message>
    <message>
        <source>Create geometry file ......</source>
        <translation>正在创建几何文件 ......</translation>
    </message>
    <message>
        <source>Create geometry file, please wait ...</source>
        <translation>正在创建几何文件，请稍候 ...</translation>
    </message>
    <message>
        <source>Geometry from SEGY</source>
        <translation>从SEGY提取几何</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Export to text</source>
        <translation>导出文本</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>The jobs of acquiring geometry from SEGY stopped abnormally!</source>
        <translation>从SEGY提取几何的作业异常停止！</translation>
    </message>
    <message>
        <source>The jobs of acquiring geometry from SEGY finished.</source>
        <translation>从SEGY提取几何的作业已完成。</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>There may be more errors in the header.</source>
        <translation>道头中可能还有更多错误。</translation>
    </message>
    <message>
        <source>Please check the header definition!</source>
        <translation>请检查道头定义！</translation>
    </message>
    <message>
        <source>The present job will be skipped!</source>
        <translation>跳过当前作业！</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Number of shots: %1</source>
        <translation>炮数：%1</translation>
    </message>
    <message>
        <source>Number of groups: %1</source>
        <translation>检波点数：%1</translation>
    </message>
    <message>
        <source>Output geometry file: %1</source>
        <translation>输出几何文件：%1</translation>
    </message>
    <message>
        <source>Output geometry text file: %1</source>
        <translation>输出几何文本文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to export the file: %1</source>
        <translation>错误：无法导出文件：%1</translation>
    </message>
</context>
</TS>
